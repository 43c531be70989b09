#pragma once
// "vornix records ...": look inside record files and write them from JSON.
//   records dump FILE        prints the file as JSON (docs/records.md)
//   records encode JSON OUT  writes the record file that the JSON describes
#include <string>
#include <vector>

namespace vornix::records {

// `args` are the words after "records". Returns the process exit code: 0, or 2 with a message on
// standard error for a bad file, bad JSON or bad arguments.
int RunRecordsCommand(const std::vector<std::string>& args);

}  // namespace vornix::records
