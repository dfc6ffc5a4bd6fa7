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
// string: the widths of a report list's columns, from the first, apart by spaces; a form
// holds no column width of its own.
inline constexpr char SpaltenBreiten[] = "spaltenBreiten";
// string: the column (one of FormularSpalte) of a control that stands once per extension,
// once per MSN or once per numbered row on its page.
inline constexpr char Spalte[] = "spalte";
// int: the extension (21 .. 28) a control of a per-extension column belongs to.
inline constexpr char Anschluss[] = "anschluss";
// int: the MSN (0 .. 9) a control of a per-MSN column belongs to.
inline constexpr char Msn[] = "msn";
// int: the row (from 1, as the page numbers it) of a control that stands once per numbered
// row that is no extension.
inline constexpr char Zeile[] = "zeile";

} // namespace FormularEigenschaft

// The columns the forms declare (FormularEigenschaft::Spalte); a name is unique on its page.
namespace FormularSpalte {

inline constexpr char Anschluss[] = "Anschluss";
inline constexpr char Bezeichnung[] = "Bezeichnung";
inline constexpr char Rufumleitung[] = "Rufumleitung";
inline constexpr char Berechtigung[] = "Berechtigung";
inline constexpr char Dienst[] = "Dienst";
inline constexpr char ImpulsMatrix[] = "ImpulsMatrix";
inline constexpr char Amtsholung[] = "Amtsholung";
inline constexpr char Einheiten[] = "Einheiten";
inline constexpr char Diff[] = "Diff";
inline constexpr char Kosten[] = "Kosten";
inline constexpr char Nummer[] = "Nummer";
inline constexpr char Nebenstelle[] = "Nebenstelle";
inline constexpr char Msn[] = "Msn";
inline constexpr char RhythmusMsn[] = "RhythmusMsn";
inline constexpr char RufumleitungKennung[] = "RufumleitungKennung";
inline constexpr char Zuordnung[] = "Zuordnung";
inline constexpr char Kurzwahl[] = "Kurzwahl";
inline constexpr char BabyRuf[] = "BabyRuf";
inline constexpr char Wecken[] = "Wecken";
inline constexpr char Weckzeit[] = "Weckzeit";
inline constexpr char Uhrzeit[] = "Uhrzeit";
inline constexpr char Dateiname[] = "Dateiname";
inline constexpr char MoFr[] = "MoFr";
inline constexpr char SaSo[] = "SaSo";
inline constexpr char Durchsuchen[] = "Durchsuchen";
// the headings above the diagnostic matrix's columns, left to right
inline constexpr char Diagnosekopf[] = "Diagnosekopf";

} // namespace FormularSpalte
