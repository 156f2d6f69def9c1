// The program's document library is not built yet; these tests compile the
// pieces they exercise directly.
#include "../../../app/document/Backup.cpp"
#include "../../../app/document/Restore.cpp"
#include "../../../app/document/SourceDatabase.cpp"
#include "../../../app/document/TourneyImport.cpp"
#include "../../../app/document/TourneyImportCompetitions.cpp"
#include "../../../app/document/MaintenanceCommands.cpp"
