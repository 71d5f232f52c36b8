#pragma once
// Random secrets and their hashes (OpenSSL): install ids, session tickets, and the
// fingerprints that tell whether two copies of the player data are the same.

#include <cstddef>
#include <string>
#include <string_view>

namespace secrets {

/// `bytes` bytes from the system's secure random source, as lowercase hex; throws
/// std::runtime_error when the source fails (never a weaker fallback).
std::string RandomHex(size_t bytes);
/// SHA-256 of `text`, as lowercase hex.
std::string Sha256Hex(std::string_view text);
/// Compares two texts in time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace secrets
