#pragma once

#include <QObject>

class KonfigurationsAbbild;
class QListWidget;
class QListWidgetItem;
class Uebersicht;
struct Anschlusswerte;

// The owner-drawn list "Anklopfen" of the editor "Anschluß-Parameter": which calls may
// knock at the selected extension. A click toggles an entry and its bit in the working
// masks and marks the matrix cell on the page "Anklopfen"; the image follows at the
// editor's next commit.
class AnklopfenListe
{
public:
    AnklopfenListe(QListWidget* liste, const KonfigurationsAbbild& abbild, Anschlusswerte& werte,
                    Uebersicht& uebersicht);

    // Entries for extension 20 + s.
    void Aufbauen(int s);
    void ListBoxAnklopfenClick(QListWidgetItem* eintrag);

private:
    QListWidget* liste_;
    const KonfigurationsAbbild& abbild_;
    Anschlusswerte& werte_;
    Uebersicht& uebersicht_;
    int s_ = 1;
    // Receiver of the controls' notifications; they stop with this editor.
    QObject kontext_;
};
