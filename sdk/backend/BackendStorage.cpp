#include "sdk/backend/BackendStorage.h"

#include "sdk/backend/BackendDatabase.h"
#include "sdk/backend/BackendPostgres.h"

namespace sdk {

bool BackendStorage::IsPostgresUri(const std::string& where) {
  return where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
}

std::string BackendStorage::Redacted(const std::string& where) {
  if (!IsPostgresUri(where)) return where;
  std::string text = where;
  // scheme://user:password@host...
  const std::size_t start = text.find("://") + 3;
  const std::size_t at = text.find('@', start);
  const std::size_t slash = text.find('/', start);
  if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
    const std::size_t colon = text.find(':', start);
    if (colon != std::string::npos && colon < at) text.replace(colon + 1, at - colon - 1, "***");
  }
  // ...?password=... among the parameters.
  for (std::size_t key = text.find("password="); key != std::string::npos; key = text.find("password=", key + 1)) {
    if (key == 0 || (text[key - 1] != '?' && text[key - 1] != '&')) continue;
    const std::size_t value = key + 9;
    const std::size_t end = text.find('&', value);
    text.replace(value, (end == std::string::npos ? text.size() : end) - value, "***");
  }
  return text;
}

std::unique_ptr<BackendStorage> BackendStorage::Open(const std::string& where) {
  if (IsPostgresUri(where)) {
    auto postgres = std::make_unique<BackendPostgres>();
    if (!postgres->Open(where)) return nullptr;
    return postgres;
  }
  auto sqlite = std::make_unique<BackendDatabase>();
  if (!sqlite->Open(where)) return nullptr;
  return sqlite;
}

std::unique_ptr<BackendStorage> BackendStorage::OpenAnother(const std::string& where) {
  // SQLite writes one at a time whatever the connections: more of them only wait on each other's
  // locks (the load benchmark's 99th percentile doubles), so a file keeps its one connection.
  if (!IsPostgresUri(where)) return nullptr;
  auto postgres = std::make_unique<BackendPostgres>();
  if (!postgres->Open(where)) return nullptr;
  return postgres;
}

namespace {
thread_local const BackendStorageSwitch* leaseOwner = nullptr;
thread_local BackendStorage* leased = nullptr;
}  // namespace

BackendStorageSwitch::Lease::Lease(BackendStorageSwitch& owner, BackendStorage& storage)
    : previousOwner_(leaseOwner), previous_(leased) {
  leaseOwner = &owner;
  leased = &storage;
}
BackendStorageSwitch::Lease::~Lease() {
  leaseOwner = previousOwner_;
  leased = previous_;
}

BackendStorage& BackendStorageSwitch::Target() const { return leaseOwner == this && leased ? *leased : main_; }

}  // namespace sdk
