/*
 * Finds the help page and opens it at the section for a context number. F1 starts from the focused
 * control and the button from the page shown; both end in Zeigen, which builds the address and
 * hands it to oeffnen_.
 */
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

#include <utility>

int HilfeKontext(const QWidget* steuerelement)
{
    // A widget without the property yields 0 from toInt and so passes the question on to its
    // parent.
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
    // locate returns an empty string when it finds nothing, which the loop below skips.
    const QString system =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("winquarn/winquarn.html"));
    // The first existing file wins. canonicalFilePath resolves links and the "..", so a program in
    // /usr/bin leads to /usr/share/winquarn/winquarn.html.
    for (const QString& pfad : {daneben, installiert, system})
        if (!pfad.isEmpty() && QFileInfo::exists(pfad))
            return QFileInfo(pfad).canonicalFilePath();
    return daneben;
}

QUrl HilfeAdresse(const QString& datei, int kontext)
{
    // Context 137 gives an address ending in #137; with 0 there is no fragment and the page opens
    // at its top.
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
    // The window owns the shortcut, which reacts only while that window is active.
    auto* taste = new QShortcut(QKeySequence(Qt::Key_F1), &fenster_);
    taste->setContext(Qt::WindowShortcut);
    connect(taste, &QShortcut::activated, this, &Hilfe::F1);
}

void Hilfe::HilfeButtonClick()
{
    Zeigen(SeitenKontext());
}

void Hilfe::F1()
{
    const QWidget* fokus = QApplication::focusWidget();
    const int kontext = fokus ? HilfeKontext(fokus) : 0;
    // Without a focused control, or with one that has no number up to the top of its parents, the
    // page shown decides.
    Zeigen(kontext > 0 ? kontext : SeitenKontext());
}

void Hilfe::Zeigen(int kontext)
{
    const QString datei = HilfeDateiFinden();
    if (!oeffnen_(HilfeAdresse(datei, kontext)))
        emit nichtGeoeffnet(datei);
}

int Hilfe::SeitenKontext() const
{
    // The page in front: a sub-page of "Anlagen-Parameter" where that page is shown.
    const QWidget* seite = mainPageControl_.currentWidget();
    // Only the tab page that contains parametrierung_ is replaced by its current sub-page.
    // HilfeKontext still climbs from there, so a sub-page without a number takes that of the page
    // around it.
    if (seite && seite->isAncestorOf(&parametrierung_))
        seite = parametrierung_.currentWidget();
    return seite ? HilfeKontext(seite) : 0;
}
