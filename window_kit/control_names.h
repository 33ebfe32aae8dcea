#pragma once

// The objectNames of both windows' controls. Outside tools (screen-reader and X11 tests, anything
// that finds a control by name) know the controls by these, so they never change; the code calls
// the controls by what they are and reaches these names only through this header.
namespace mordwick::control_name {

inline constexpr char editorWindow[] = "Form1";
inline constexpr char clientArea[] = "client";

inline constexpr char spriteNameSelector[] = "Combo1";
inline constexpr char typeSelector[] = "Combo2";
inline constexpr char directionSelector[] = "Combo3";

inline constexpr char spriteNumberBox[] = "Text1";
inline constexpr char textPointerHighBox[] = "Text2";
inline constexpr char textPointerMiddleBox[] = "Text3";
inline constexpr char textPointerLowBox[] = "Text4";
inline constexpr char moveNumberBox[] = "Text5";
inline constexpr char offsetBox[] = "Text6";
inline constexpr char itemNumberBox[] = "Text11";
inline constexpr char otherItemDataThirdBox[] = "Text12";
inline constexpr char otherItemDataSecondBox[] = "Text13";
inline constexpr char otherItemDataFirstBox[] = "Text14";
inline constexpr char eventFlagFirstBox[] = "Text16";
inline constexpr char eventFlagSecondBox[] = "Text18";

// The hidden boxes in which a save stages the byte texts it writes.
inline constexpr char spriteHexStaging[] = "Text7";
inline constexpr char spriteHighStaging[] = "Text8";
inline constexpr char spriteLowStaging[] = "Text9";
inline constexpr char moveNumberStaging[] = "Text10";
inline constexpr char directionStaging[] = "Text15";
inline constexpr char typeStaging[] = "Text17";
inline constexpr char itemNumberStaging[] = "Text19";

inline constexpr char randomOffsetButton[] = "Command1";
inline constexpr char saveButton[] = "Command2";

inline constexpr char spriteNumberCaption[] = "Label1";
inline constexpr char textPointerCaption[] = "Label2";
inline constexpr char moveNumberCaption[] = "Label3";
inline constexpr char offsetCaption[] = "Label4";
inline constexpr char spriteNameCaption[] = "Label5";
inline constexpr char itemNumberCaption[] = "Label6";
inline constexpr char typeCaption[] = "Label7";
inline constexpr char otherItemDataCaption[] = "Label8";
inline constexpr char eventFlagCaption[] = "Label9";
inline constexpr char directionCaption[] = "Label10";

inline constexpr char recordOutline[] = "Shape1";
inline constexpr char textPointerOutline[] = "Shape2";
inline constexpr char eventFlagOutline[] = "Shape3";
inline constexpr char otherItemDataOutline[] = "Shape4";

inline constexpr char fileMenu[] = "file";
inline constexpr char loadAction[] = "file_load";
inline constexpr char fileSeparator[] = "file_bar1";
inline constexpr char quitAction[] = "file_quit";
inline constexpr char toolsMenu[] = "tools";
inline constexpr char gotoAction[] = "tools_goto";
inline constexpr char toolsSeparator[] = "tools_bar1";
// Spelled so since the first version; outside tools look for it under this name.
inline constexpr char safetyLockAction[] = "tools_saftey";

namespace goto_window {
inline constexpr char window[] = "Form2";
inline constexpr char promptCaption[] = "Label1";
inline constexpr char hexPrefixCaption[] = "Label2";
inline constexpr char offsetEntry[] = "Text1";
inline constexpr char goButton[] = "Command1";
}

}
