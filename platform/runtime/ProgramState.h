#pragma once
// Every kind of state a program keeps (`CProgram::Own<T>()`), in one list. A
// kind names its entry (`static constexpr zor::ProgramState kState = ...;`);
// one that is not listed here does not compile. Parts handed in by their
// owners (`ProgramPart<T>`) are not state the program keeps and are not listed.

namespace zor {

enum class ProgramState {
    RandomSequence,         // platform/runtime/Random.cpp: the program's random sequence
    DialogControlClasses,   // platform/ui/DialogBuilder.cpp: control classes registered for dialogs
    ResourceScripts,        // platform/ui/EmbeddedScripts.cpp: the resource scripts, each parsed at first use
    ComputerNumberWarning,  // lib/foundation/sets/ZorSet.cpp: the computer number's warning, given once
    CityNameLists,          // lib/foundation/names/CityNames.cpp: the city-name lists, read once
    OpenDocuments,          // app/document/ZorDoc.cpp: the open documents
    OptionsPages,           // app/kit/ui/OptionsPageRegistry.cpp: the option-page registry
    AppliedSheetLayouts,    // app/drawsheets/MatchplanConfig.cpp: the count of applied sheet layouts
    GroupQualifierOrder,    // app/drawfields/GroupQualifiers.cpp: the group qualifiers' order, read at first use
    PrinterTable,           // app/printing/PrintPreparation.cpp: the printer table of the print functions
    FunctionPrinter,        // app/printing/ui/PrinterParamList.cpp: a print function's printer
    LastPreview,            // app/printing/ui/ViewPrinting.cpp: the preview opened last
    ProcessTable,           // app/monitors/ProcessTable.cpp: the process table when none is handed in
    MonitorLockReport,      // app/monitors/MonitorInstances.cpp: the monitor slots' lock, reported once
    UninstallingWindow,     // install/ui/InstallDialogs.cpp: the installer's removal window

    // The program object's own tests (tests/platform/port/ProgramTest.cpp).
    TestCounter,
    TestFirst,
    TestSecond,
};

}  // namespace zor
