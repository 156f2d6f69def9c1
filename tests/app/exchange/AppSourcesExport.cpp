#include "../../../app/exchange/TourneyExport.cpp"
