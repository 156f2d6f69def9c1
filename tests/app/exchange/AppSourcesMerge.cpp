#include "../../../app/exchange/TourneyMerge.cpp"
