#include "Taskleiste.h"

#include "views/SeitenWechsel.h"

#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTabWidget>
#include <QWidget>

// The icons live in a static library; their resource must be registered by hand.
static void IconsEinbinden()
{
    Q_INIT_RESOURCE(winquarn);
}

const QString Taskleiste::Klein = QStringLiteral("SMALL");
const QString Taskleiste::KleinAlarm = QStringLiteral("SMALL-ALARM");

namespace {
const QString TipText = QStringLiteral("Quarn 2610/2620 - Konfiguration");

// The resource names carry no suffix. Told the format, and told not to ask around, Qt
// neither reads the MIME database nor loads every image plugin to find the format out,
// which the resting program would carry as most of a megabyte.
QIcon Bild(const QString& name)
{
    QImageReader leser(QStringLiteral(":/icons/") + name, "PNG");
    leser.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(leser.read()));
}
} // namespace

Taskleiste::Taskleiste(QWidget& fenster, HauptSeiten& seiten, SeitenWechsel& seitenWechsel, QObject* parent)
    : QObject(parent), fenster_(fenster), seiten_(seiten), seitenWechsel_(seitenWechsel),
      verfuegbar_(&QSystemTrayIcon::isSystemTrayAvailable)
{
    IconsEinbinden();
    icon_.setObjectName(QStringLiteral("TaskleistenIcon"));
    icon_.setToolTip(TipText);
    IconSetzen(Klein);
    // The menu is not handed to the icon: it opens on the right button only while the
    // window is away, which the icon itself cannot know.
    connect(&icon_, &QSystemTrayIcon::activated, this, &Taskleiste::Aktiviert);
    MenueVerbinden();
    fenster_.installEventFilter(this);
    fenster_.setWindowIcon(Bild(QStringLiteral("winquarn")));
    if (Verfuegbar())
        icon_.show();
}

void Taskleiste::VerfuegbarkeitPruefen(std::function<bool()> verfuegbar)
{
    verfuegbar_ = std::move(verfuegbar);
    icon_.setVisible(Verfuegbar());
}

void Taskleiste::IconSetzen(const QString& name)
{
    if (name == iconName_)
        return;
    iconName_ = name;
    icon_.setIcon(Bild(name));
}

void Taskleiste::Verbergen()
{
    if (Verfuegbar()) {
        icon_.show();
        fenster_.hide();
    } else {
        fenster_.showMinimized();
    }
}

void Taskleiste::StartAnzeigen(bool ikonisiert)
{
    if (!ikonisiert)
        fenster_.show();
    else if (!Verfuegbar())
        fenster_.showMinimized();
}

void Taskleiste::TaskleistenIconClick()
{
    IconSetzen(Klein);
    fenster_.showNormal();
    fenster_.raise();
    fenster_.activateWindow();
    emit hervorgeholt();
}

void Taskleiste::Alarm()
{
    IconSetzen(KleinAlarm);
}

bool Taskleiste::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == &fenster_ && ereignis->type() == QEvent::Show)
        IconSetzen(Klein);
    return QObject::eventFilter(objekt, ereignis);
}

void Taskleiste::Aktiviert(QSystemTrayIcon::ActivationReason grund)
{
    if (grund == QSystemTrayIcon::Trigger)
        TaskleistenIconClick();
    else if (grund == QSystemTrayIcon::Context && !fenster_.isVisible())
        menue_.popup(QCursor::pos());
}

void Taskleiste::SeiteZeigen(Hauptseite seite, std::optional<Parametrierseite> unterseite)
{
    IconSetzen(Klein);
    fenster_.showNormal();
    if (unterseite)
        seiten_.ParametrierungPageControl().setCurrentIndex(int(*unterseite));
    // Done as for the user's own page change, so that diagnostic mode, the animation and
    // the editors follow the page that is now in front.
    seitenWechsel_.Zeigen(int(seite));
}

void Taskleiste::MenueVerbinden()
{
    const auto seite = [this](void (TrayPopupMenu::*eintrag)(), Hauptseite ziel,
                              std::optional<Parametrierseite> unterseite = std::nullopt) {
        connect(&menue_, eintrag, this, [this, ziel, unterseite] { SeiteZeigen(ziel, unterseite); });
    };
    connect(&menue_, &TrayPopupMenu::popupItemKonfigurationClick, this, [this] {
        SeiteZeigen(Hauptseite::Konfiguration);
        TaskleistenIconClick();
    });
    seite(&TrayPopupMenu::popupItemZuordnungClick, Hauptseite::Zuordnung);
    seite(&TrayPopupMenu::popupItemBerechtigungenClick, Hauptseite::Berechtigungen);
    seite(&TrayPopupMenu::popupItemAnklopfenClick, Hauptseite::Anklopfen);
    seite(&TrayPopupMenu::popupItemGebuehrenClick, Hauptseite::Gebuehren);
    seite(&TrayPopupMenu::popupItemGebuehrenAufteilung, Hauptseite::GebuehrenAufteilung);
    connect(&menue_, &TrayPopupMenu::popupItemKurzwahlenClick, this, [this] {
        SeiteZeigen(Hauptseite::Kurzwahlen);
        emit kurzwahlenGewaehlt();
    });
    seite(&TrayPopupMenu::popupItemVerbindungenClick, Hauptseite::Verbindungen);
    seite(&TrayPopupMenu::popupItemDiagnoseModusClick, Hauptseite::DiagnoseModus);
    seite(&TrayPopupMenu::popupItemMSNParametrierungClick, Hauptseite::Parametrierung,
          Parametrierseite::GrundParameter);
    seite(&TrayPopupMenu::popupItemAnschlussParametrierungClick, Hauptseite::Parametrierung,
          Parametrierseite::AnschlussParameter);
    seite(&TrayPopupMenu::popupItemZeitsteuerungClick, Hauptseite::Parametrierung, Parametrierseite::Zeitsteuerung);
    connect(&menue_, &TrayPopupMenu::popupItemWeckerClick, this, [this] {
        SeiteZeigen(Hauptseite::Wecker);
        TaskleistenIconClick();
    });
    seite(&TrayPopupMenu::popupItemProgrammParameterClick, Hauptseite::INIDatei);
    connect(&menue_, &TrayPopupMenu::popupItemInfoClick, this, [this] {
        SeiteZeigen(Hauptseite::ProgrammInfo);
        emit infoGewaehlt();
    });
    connect(&menue_, &TrayPopupMenu::popupItemSchliessenClick, this, &Taskleiste::schliessenGewaehlt);
}
