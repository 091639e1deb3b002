#pragma once
// Where an export looks for what it packs besides the log and the state
// summaries: the data folder, the imported alert sounds and the crash-report
// folders, with the names a crash report of this app must carry.
#include <QString>
#include <set>
#include <vector>

namespace quillon {

struct DiagnosticExportSources {
    QString dataDirectory;                  // folder of the database and the JSON data files
    std::vector<QString> audio;             // imported alert sounds, in the preferences' order
    std::vector<QString> crashDirectories;  // searched in this order
    QString bundleID;                       // a report's header must carry it as "bundleID"
    std::set<QString> processNames;         // file-name prefix (before "-") and header "app_name"
};

}  // namespace quillon
