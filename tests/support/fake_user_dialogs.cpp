/*
 * Queued answers are used up in order, while each call is recorded before it returns, so tests
 * check afterwards what was asked.
 */
#include "fake_user_dialogs.h"

namespace mordwick {

QString FakeUserDialogs::chooseFileToOpen(QWidget*, const QString& title, const QString& filter)
{
    ++fileDialogs;
    lastFileDialogTitle = title;
    lastFileDialogFilter = filter;
    return filesToOpen.isEmpty() ? QString() : filesToOpen.takeFirst();
}

void FakeUserDialogs::showMessage(QWidget*, const QString& caption, const QString& text, Icon icon)
{
    messages.append({caption, text, icon});
}

bool FakeUserDialogs::askYesNo(QWidget*, const QString& caption, const QString& text)
{
    questions.append({caption, text, Icon::None});
    return answerYes;
}

bool FakeUserDialogs::askGoAheadOrCancel(QWidget*, const QString& caption, const QString& text, const QString& goAhead)
{
    confirmations.append({caption, text, goAhead});
    // Runs after the recording and before the answer is read, so the callback may still change
    // goAhead.
    if (whileConfirming)
        whileConfirming();
    return this->goAhead;
}

}
