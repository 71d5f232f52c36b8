#pragma once
// Databases on the private PostgreSQL cluster of the tests (scripts/pg-test-cluster): the
// one CTest starts for the whole run (its address file in WAVEHOLD_TEST_PG_STATE), or,
// when the test program runs alone, one it starts itself and stops when it exits.

#include <string>

namespace testing_support {

/// A new, empty database's address; empty with the reason in `why` when there is no
/// cluster to be had.
std::string FreshPgDatabase(std::string& why);

}  // namespace testing_support
