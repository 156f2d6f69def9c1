#include "../../../app/exchange/QualifierRecord.cpp"
