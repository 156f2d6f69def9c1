#include "../../../app/exchange/DelimitedTable.cpp"
