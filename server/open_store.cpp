// Opening a store from its address on the command line.

#include <regex>

#include "server/postgres_store.h"
#include "server/sqlite_store.h"
#include "server/store.h"

namespace backend {

std::string RedactStoreAddress(const std::string& address) {
    // postgresql://user:secret@host/db -> postgresql://user:***@host/db
    static const std::regex userinfo(R"(^(postgres(?:ql)?://[^:/@]*):[^@]*@)");
    std::string out = std::regex_replace(address, userinfo, "$1:***@");
    // password=... as a key of a query or a keyword list
    static const std::regex keyword(R"((password=)[^&\s]*)", std::regex::icase);
    return std::regex_replace(out, keyword, "$1***");
}

std::unique_ptr<Store> OpenStore(const std::string& address, int connections) {
    if (address.rfind("sqlite:", 0) == 0) {
        const std::string file = address.substr(7);
        if (file.empty()) throw StoreError("--db sqlite:FILE needs a file name");
        return std::make_unique<SqliteStore>(file);
    }
    if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresStore>(address, connections);
    throw StoreError("unknown store address '" + RedactStoreAddress(address) +
                     "': use sqlite:FILE or postgresql://USER@HOST/DATABASE");
}

}  // namespace backend
