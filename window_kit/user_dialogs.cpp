/*
 * Puts the application title on messages and warning questions, then leaves showing them to the
 * subclass through its protected virtuals.
 */
#include "user_dialogs.h"

#include "app_identity.h"

namespace mordwick {

void UserDialogs::tell(QWidget* parent, const QString& text, Icon icon)
{
    showMessage(parent, applicationTitle(), text, icon);
}

bool UserDialogs::confirm(QWidget* parent, const QString& text, const QString& goAhead)
{
    return askGoAheadOrCancel(parent, applicationTitle(), text, goAhead);
}

}
