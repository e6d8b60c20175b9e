#include "application.h"
#include "form1.h"

int main()
{
    TApplication application;
    TForm1 Form1;
    Form1.show();
    return application.Run();
}
