#include "typed_length.h"

#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace mordwick {

namespace {

constexpr char kLimitProperty[] = "typedLengthLimit";

int typedLimit(const QLineEdit* edit)
{
    return edit->property(kLimitProperty).toInt();
}

// The allowance never drops below the text in the box, so setMaxLength never cuts it. It is set only
// when it differs: setting it sets the text again, which assistive tools hear as a change.
void fitAllowance(QLineEdit* edit, qsizetype textLength)
{
    const int allowance = static_cast<int>(std::max<qsizetype>(typedLimit(edit), textLength));
    if (edit->maxLength() != allowance)
        edit->setMaxLength(allowance);
}

}

void limitTypedLength(QLineEdit* edit, int limit)
{
    edit->setProperty(kLimitProperty, limit);
    fitAllowance(edit, edit->text().size());
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit](const QString& text) { fitAllowance(edit, text.size()); });
}

void setShownText(QLineEdit* edit, const QString& text)
{
    if (typedLimit(edit) > 0)
        fitAllowance(edit, text.size());
    edit->setText(text);
}

}
