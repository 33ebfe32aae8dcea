#include "goto_opener.h"

#include "form1.h"
#include "form2.h"

#include <QEvent>

GotoOpener::GotoOpener(Form1& editor) : editor_(editor)
{
    connect(&editor_, &Form1::gotoRequested, this, &GotoOpener::open);
    editor_.installEventFilter(this);
}

GotoOpener::~GotoOpener()
{
    delete dialog_;
}

Form2* GotoOpener::dialog() const
{
    return dialog_;
}

bool GotoOpener::eventFilter(QObject*, QEvent* event)
{
    // Form1 accepts every close, and its close ends the program: the dialog goes too, shown or hidden.
    if (event->type() == QEvent::Close && dialog_)
        dialog_->close();
    return false;
}

void GotoOpener::open()
{
    if (!dialog_)
        dialog_ = new Form2(editor_.userDialogs(), editor_.offsetKeys(),
                            [editor = &editor_](int index) { editor->selectRecord(index); });
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}
