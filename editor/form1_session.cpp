// Random Offset, Quit and closing the window.
#include "form1.h"

#include "random_pick.h"
#include "user_dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>

void Form1::pickRandomRecord()
{
    // The button is enabled only by a load, which fills every entry the draw can give.
    selectRecord(drawRandomRecordIndex());
}

void Form1::confirmQuit()
{
    if (dialogs_.askYesNo(this, QStringLiteral("Quit?"), QStringLiteral("Are you sure?")))
        close();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Ends the program without a question and without saving; the ROM image is closed now,
    // not when the window object goes.
    module1_ = Module1{};
    event->accept();
    QCoreApplication::quit();
}
