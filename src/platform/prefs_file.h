// The SQLite file behind the store (internal to prefs.cpp): open, check, read and write, each
// bounded by a deadline so that a lock held by another program never holds the caller long.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs.h"

namespace bw {

using PrefsValues = std::map<std::string, int32_t, std::less<>>;
// Views of keys held by a PrefsValues.
using PrefsKeys = std::vector<std::string_view>;
using PrefsDeadline = std::chrono::steady_clock::time_point;

struct PrefsProblem {
  enum class Kind {
    none,
    busy,        // another program holds a lock: try again later
    damaged,     // the file is not a store
    unwritable,  // the file may be readable but cannot take writes now (full disk)
    read_only,   // the file or its place may be read but never written
  } kind = Kind::none;
  std::string reason;
};

using PrefsConnectionPtr = std::unique_ptr<PrefsConnection, PrefsConnectionDeleter>;

// Opens `path` for writing (created with its table when new) and reads every row into `values`.
// On failure returns null, leaves `values` empty and describes the problem.
PrefsConnectionPtr connect_prefs(const std::string& path, PrefsDeadline deadline,
                                 PrefsValues& values, PrefsProblem& problem);

// Reads the rows of `path` without writing anything beside it, with what its write-ahead journal
// holds; false on failure.
bool read_prefs(const std::string& path, PrefsValues& values, PrefsProblem& problem);

// Writes the values of `keys` in one transaction; on failure nothing is written.
bool write_prefs(PrefsConnection& connection, const PrefsValues& values, const PrefsKeys& keys,
                 PrefsDeadline deadline, PrefsProblem& problem);

}  // namespace bw
