#pragma once

#include "control_names.h"
#include "editor_harness.h"
#include "goto_opener.h"
#include "goto_window.h"

#include <QLineEdit>
#include <QPushButton>

namespace mordwick {

// An editor with a ROM image loaded and a GoTo opener wired to it; no dialog until openDialog().
// Records 0, 1, 5 and 1581 hold telling bytes (Move # 36), every other record zero bytes; the
// image has a copier header when header says so.
class GotoHarness {
public:
    explicit GotoHarness(RomFixture::CopierHeader header = RomFixture::CopierHeader::None);

    // Tools > GoTo.
    void openDialog() const { editor.trigger(control_name::gotoAction); }

    GotoWindow* dialog() const { return opener.dialog(); }
    QLineEdit* entry() const
    {
        return dialog()->findChild<QLineEdit*>(QString::fromLatin1(control_name::goto_window::offsetEntry));
    }
    QPushButton* goButton() const
    {
        return dialog()->findChild<QPushButton*>(QString::fromLatin1(control_name::goto_window::goButton));
    }

    // The key shown in the editor's Offset box and the index selected in its record selector.
    QString shownKey() const { return editor.text(control_name::offsetBox)->text(); }
    int selectedRecord() const { return editor.combo(control_name::spriteNameSelector)->currentIndex(); }

    RomFixture rom;
    EditorHarness editor;
    GotoOpener opener{*editor.window};
};

}
