#include "settings/PasswortSpeicher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <sodium.h>

#include <array>

namespace {

const QString Schluessel = QStringLiteral("Paßwort");
constexpr auto NurBesitzer = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool SodiumBereit()
{
    static const bool bereit = sodium_init() >= 0;
    return bereit;
}

// Keeps the password's bytes from lingering in freed memory.
class GeheimeBytes
{
public:
    explicit GeheimeBytes(const QString& text) : bytes_(text.toUtf8()) {}
    ~GeheimeBytes() { sodium_memzero(bytes_.data(), std::size_t(bytes_.size())); }
    GeheimeBytes(const GeheimeBytes&) = delete;
    GeheimeBytes& operator=(const GeheimeBytes&) = delete;
    const char* daten() const { return bytes_.constData(); }
    unsigned long long laenge() const { return static_cast<unsigned long long>(bytes_.size()); }

private:
    QByteArray bytes_;
};

QString Hashen(const QString& passwort)
{
    if (!SodiumBereit())
        return {};
    const GeheimeBytes bytes(passwort);
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str(hash.data(), bytes.daten(), bytes.laenge(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(hash.data());
}

// QSettings replaces the file through a temporary copy that takes over the existing
// file's permissions, so a file that is private before the write stays private
// throughout; the mode is set again afterwards in case anything widened it.
bool DateiPrivatMachen(const QString& datei)
{
    if (!QDir().mkpath(QFileInfo(datei).absolutePath()))
        return false;
    QFile f(datei);
    if (!f.exists() && !f.open(QIODevice::WriteOnly, NurBesitzer))
        return false;
    return f.setPermissions(NurBesitzer);
}

} // namespace

PasswortSpeicher::PasswortSpeicher()
{
    const QSettings einstellungen(Datei(), QSettings::NativeFormat);
    gespeichert_ = einstellungen.value(Schluessel).toString();
}

QString PasswortSpeicher::Datei()
{
    // The place QSettings("Mervold", "WinQuarn") uses, taken from the environment on
    // every call so that a changed XDG_CONFIG_HOME is honoured.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
         + QStringLiteral("/Mervold/WinQuarn.conf");
}

bool PasswortSpeicher::IstHashForm(const QString& wert)
{
    return wert.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

bool PasswortSpeicher::Passt(const QString& eingabe) const
{
    if (!IstHashForm(gespeichert_))
        return eingabe == gespeichert_;
    if (!SodiumBereit())
        return false;
    const QByteArray hash = gespeichert_.toLatin1();
    const GeheimeBytes bytes(eingabe);
    return crypto_pwhash_str_verify(hash.constData(), bytes.daten(), bytes.laenge()) == 0;
}

bool PasswortSpeicher::Speichern(const QString& neuesPasswort)
{
    const QString wert = neuesPasswort.isEmpty() ? QString() : Hashen(neuesPasswort);
    if (!neuesPasswort.isEmpty() && wert.isEmpty())
        return false;

    const QString datei = Datei();
    if (!DateiPrivatMachen(datei))
        return false;
    QSettings einstellungen(datei, QSettings::NativeFormat);
    einstellungen.setValue(Schluessel, wert);
    einstellungen.sync();
    if (einstellungen.status() != QSettings::NoError)
        return false;
    gespeichert_ = wert;
    return QFile::setPermissions(datei, NurBesitzer);
}
