#pragma once

// Names of the dynamic properties a form declares on its controls, so that code learns about
// a control from its form alone ("stdset" off in the .ui file):
//   <property name="hilfeKontext" stdset="0"><number>137</number></property>
namespace FormularEigenschaft {

// bool: enabled after a read, disabled while a sequence holds the line.
inline constexpr char FolgtBelegung[] = "folgtBelegung";
// int: the lowest firmware (major * 100 + minor) that has the control's feature; below it
// the busy switch leaves the control disabled.
inline constexpr char MindestFirmware[] = "mindestFirmware";
// int: the section of the help page that explains the control ("winquarn.html#137").
inline constexpr char HilfeKontext[] = "hilfeKontext";
// int: the extension (21 .. 28) a control of a per-extension column belongs to.
inline constexpr char Anschluss[] = "anschluss";

} // namespace FormularEigenschaft
