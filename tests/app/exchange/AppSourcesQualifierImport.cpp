#include "../../../app/exchange/QualifierImport.cpp"
