#pragma once
// The program's texts as the build wrote them (tools/stringtable, from the string
// table's files; StringTableData.cpp in the build's generated folder): sorted by id.

namespace zor::stringtable {

struct Entry
{
    unsigned id;
    const char* text;  // UTF-8
    int size;          // bytes
};

extern const Entry kEntries[];
extern const int kEntryCount;

}  // namespace zor::stringtable
