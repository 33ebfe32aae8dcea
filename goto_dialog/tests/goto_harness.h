#pragma once

#include "editor_harness.h"
#include "form2.h"
#include "goto_opener.h"

#include <QLineEdit>
#include <QPushButton>

// An editor with a ROM image loaded and a GoTo opener wired to it; no dialog until openDialog().
// Records 0, 1, 5 and 1581 hold telling bytes (Move # 36), every other record zero bytes.
class GotoHarness {
public:
    GotoHarness();

    // Tools > GoTo.
    void openDialog() const { editor.trigger("tools_goto"); }

    Form2* dialog() const { return opener.dialog(); }
    QLineEdit* entry() const { return dialog()->findChild<QLineEdit*>(QStringLiteral("Text1")); }
    QPushButton* goButton() const { return dialog()->findChild<QPushButton*>(QStringLiteral("Command1")); }

    // The key shown in the editor's Offset box and the index selected in its record selector.
    QString shownKey() const { return editor.text("Text6")->text(); }
    int selectedRecord() const { return editor.combo("Combo1")->currentIndex(); }

    RomFixture rom;
    EditorHarness editor;
    GotoOpener opener{*editor.form};
};
