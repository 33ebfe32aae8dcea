#pragma once

#include <QObject>
#include <QPointer>

class Form1;
class Form2;

// Opens the GoTo dialog for the editor's Tools > GoTo: makes it when there is none (at first and
// after its close box deleted it) and shows it. The dialog goes with the editor window's close
// and with this object, which must not outlive the editor.
class GotoOpener : public QObject {
    Q_OBJECT

public:
    explicit GotoOpener(Form1& editor);
    ~GotoOpener() override;

    // Null while there is no dialog.
    Form2* dialog() const;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void open();

    Form1& editor_;
    QPointer<Form2> dialog_;
};
