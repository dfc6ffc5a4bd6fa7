#include "Hilfe.h"

#include "settings/ProgrammPfade.h"
#include "views/FormularEigenschaften.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <utility>

namespace {

constexpr std::array<int, 13> SeitenNummern{
    100, // Konfiguration
    101, // Zuordnung
    102, // Berechtigungen
    116, // Anklopfen
    117, // Gebühren
    118, // Gebührenaufteilung
    125, // Kurzwahlen
    130, // Verbindungen
    131, // Diagnosemodus
    106, // Anlagen-Parameter (its sub-pages have their own)
    136, // Wecker
    137, // Programm-Parameter
    138, // Info
};

constexpr std::array<int, 4> UnterseitenNummern{106, 133, 134, 135};

} // namespace

int HilfeKontext(Hauptseite seite, Parametrierseite unterseite)
{
    if (seite == Hauptseite::Parametrierung)
        return UnterseitenNummern.at(std::size_t(unterseite));
    return SeitenNummern.at(std::size_t(seite));
}

int HilfeKontext(const QWidget* steuerelement)
{
    for (const QWidget* w = steuerelement; w; w = w->parentWidget()) {
        const int nummer = w->property(FormularEigenschaft::HilfeKontext).toInt();
        if (nummer > 0)
            return nummer;
    }
    return 0;
}

QString HilfeDateiFinden()
{
    const QString daneben = ProgrammPfade::HilfeDatei();
    const QString installiert = QDir(QFileInfo(ProgrammPfade::ProgrammDatei()).absolutePath())
                                    .filePath(QStringLiteral("../share/winquarn/winquarn.html"));
    const QString system =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("winquarn/winquarn.html"));
    for (const QString& pfad : {daneben, installiert, system})
        if (!pfad.isEmpty() && QFileInfo::exists(pfad))
            return QFileInfo(pfad).canonicalFilePath();
    return daneben;
}

QUrl HilfeAdresse(const QString& datei, int kontext)
{
    QUrl adresse = QUrl::fromLocalFile(datei);
    if (kontext > 0)
        adresse.setFragment(QString::number(kontext));
    return adresse;
}

Hilfe::Hilfe(QWidget& fenster, QTabWidget& mainPageControl, QTabWidget& parametrierung, Oeffnen oeffnen,
             QObject* parent)
    : QObject(parent), fenster_(fenster), mainPageControl_(mainPageControl), parametrierung_(parametrierung),
      oeffnen_(oeffnen ? std::move(oeffnen) : Oeffnen(&QDesktopServices::openUrl))
{
    auto* taste = new QShortcut(QKeySequence(Qt::Key_F1), &fenster_);
    taste->setContext(Qt::WindowShortcut);
    connect(taste, &QShortcut::activated, this, &Hilfe::F1);
}

void Hilfe::HilfeButtonClick()
{
    oeffnen_(HilfeAdresse(HilfeDateiFinden(), SeitenKontext()));
}

void Hilfe::F1()
{
    const QWidget* fokus = QApplication::focusWidget();
    const int kontext = fokus ? HilfeKontext(fokus) : 0;
    oeffnen_(HilfeAdresse(HilfeDateiFinden(), kontext > 0 ? kontext : SeitenKontext()));
}

int Hilfe::SeitenKontext() const
{
    return HilfeKontext(Hauptseite(mainPageControl_.currentIndex()), Parametrierseite(parametrierung_.currentIndex()));
}
