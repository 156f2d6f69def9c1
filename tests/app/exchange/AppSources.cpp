// The exchange classes are built into this test until the main program's
// library exists; then the test links that library instead.
#include "../../../app/exchange/ExcelTableParam.cpp"
