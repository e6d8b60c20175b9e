#include "application.h"

TApplication::TApplication() : app_(argc_, argv_) {}

int TApplication::Run()
{
    return QApplication::exec();
}
