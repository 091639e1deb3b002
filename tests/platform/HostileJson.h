#pragma once
// Stored files built by hand to cost a reader far more than any file the app writes:
// megabytes of tiny values where the reader expects a few, and the check that a real
// reader refuses each of them as damaged, cheaply, leaving the file as it was.
#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <vector>

#include "platform/foundation/Json.h"
#include "tests/support/TempFolders.h"
#include "tests/support/ThreadCpuTime.h"

namespace quillon::hostileJson {

// A JSON array of empty objects, about `bytes` long: 16 MB by default, just under the
// limit a data file is read to. Built once per length.
inline const QByteArray& tinyValues(qsizetype bytes = 16000000) {
    static std::map<qsizetype, QByteArray> built;
    QByteArray& text = built[bytes];
    if (text.isEmpty()) {
        text.reserve(bytes + 2);
        text += "[{}";
        while (text.size() + 4 <= bytes) text += ",{}";
        text += ']';
    }
    return text;
}

// `document`, the text of a JSON object, with a member `name` of `value` first.
inline QByteArray withFirstMember(const QByteArray& document, const QByteArray& name, const QByteArray& value) {
    return "{\"" + name + "\":" + value + (document.trimmed() == "{}" ? "" : ",") + document.trimmed().mid(1);
}

// The text of `object` with its member `name` (moved first) holding `value`'s text.
inline QByteArray replacing(Json object, const char* name, const QByteArray& value) {
    object.erase(name);
    return withFirstMember(json::dump(object), name, value);
}

// One hand-built file and what it is.
struct HostileFile {
    const char* shape;
    QByteArray text;
};

// The processor time a reader may spend refusing a file: plain files of ours read in
// milliseconds, while building the values of any file here takes seconds; the margin
// is for a loaded machine.
inline constexpr double kRefusalCpuSeconds = 1.0;

// Writes each file to `path` and reads it with `refuses`, the real reader, which answers
// whether it refused the file as damaged: each must be refused within the bound and
// stay on disk as it was.
inline void expectEachRefusedCheaply(const std::vector<HostileFile>& files, const QString& path,
                                     const std::function<bool(const QString&)>& refuses) {
    for (const HostileFile& file : files) {
        SCOPED_TRACE(file.shape);
        test::writeFile(path, file.text);
        test::ThreadCpuTime cpu;
        const bool refused = refuses(path);
        const double seconds = cpu.seconds();
        EXPECT_TRUE(refused) << "read as if it were a file of ours";
        EXPECT_LT(seconds, kRefusalCpuSeconds) << "seconds of processor time to read " << file.text.size() << " bytes";
        EXPECT_TRUE(test::readFile(path) == file.text) << "the file is no longer as it was";
    }
}

}  // namespace quillon::hostileJson
