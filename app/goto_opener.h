#pragma once

#include <QObject>
#include <QPointer>

namespace mordwick {

class EditorWindow;
class GotoWindow;

// Opens the GoTo dialog for the editor's Tools > GoTo: makes it when there is none (at first and
// after its close box deleted it) and shows it. The dialog goes with the editor window's close
// and with this object, which must not outlive the editor.
class GotoOpener : public QObject {
    Q_OBJECT

public:
    explicit GotoOpener(EditorWindow& editor);
    ~GotoOpener() override;

    // Null while there is no dialog.
    GotoWindow* dialog() const;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void open();

    EditorWindow& editor_;
    QPointer<GotoWindow> dialog_;
};

}
