#pragma once
#include "ui/UiOnly.h"
// The index of the program's embedded resource scripts (every "*.rc" below
// res/, as ":/res/..."), made by tools/resourceindex when the program is built
// (EmbeddedScriptIndex.cpp in the build's generated folder): the #define values,
// the heads of the resources and the errors the scripts' own parser finds.

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace zor {
struct ResourceIndex;
}

namespace zor::embeddedscripts {

struct Define
{
    const char16_t* name;  // UTF-16, taken as it is by the index's texts
    int value;
};

struct Head
{
    char kind;        // 'D'ialog, 'M'enu, 'A'ccelerators, 'T'ool bar, 'B'itmap, 'I'con
    const char* key;  // UTF-8, as the lookups ask for it
    int script;       // its place in kSources
};

extern const char* const kSources[];
extern const int kSourceCount;
extern const Define kDefines[];
extern const int kDefineCount;
extern const Head kHeads[];
extern const int kHeadCount;
extern const char* const kErrors[];
extern const int kErrorCount;

// The index above as the scripts' parser takes it, and the embedded scripts' bytes (not copied).
ResourceIndex Index();
QList<QByteArray> Bytes(const QStringList& sources);

}  // namespace zor::embeddedscripts
