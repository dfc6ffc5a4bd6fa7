/*
 * Turns a configured port value into a network address, and an address back into text for
 * messages. NetzAdresseLesen takes the scheme off, splits the rest into host and port and checks
 * both, while IstNetzwerkWert looks at the scheme alone. Nothing is looked up or connected here,
 * and no state is kept.
 */
#include "NetzAdresse.h"

#include <QStringView>

namespace {

constexpr QStringView kRoh = u"tcp://";
constexpr QStringView kRfc2217 = u"rfc2217://";

// Letters, digits, dots, hyphens and underscores: host names and IPv4 addresses. Nothing
// that a resolver or the log would read as something else (spaces, slashes, "@").
bool IstHostname(QStringView host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    for (const QChar c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'_')
            return false;
    return true;
}

bool IstIpv6(QStringView host)
{
    if (host.isEmpty() || host.size() > 45)
        return false;
    for (const QChar c : host)
        if (!(c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f') || c == u':' || c == u'.'))
            return false;
    return host.contains(u':');
}

} // namespace

QString NetzAdresse::Ziel() const
{
    // Brackets keep the colons of an IPv6 host apart from the one before the port.
    const QString name = host.contains(u':') ? QStringLiteral("[%1]").arg(host) : host;
    return QStringLiteral("%1:%2").arg(name).arg(port);
}

bool IstNetzwerkWert(const QString& wert)
{
    const QString w = wert.trimmed();
    return w.startsWith(kRoh, Qt::CaseInsensitive) || w.startsWith(kRfc2217, Qt::CaseInsensitive);
}

std::optional<NetzAdresse> NetzAdresseLesen(const QString& wert)
{
    const QString w = wert.trimmed();
    NetzAdresse adresse;
    QStringView rest;
    if (w.startsWith(kRoh, Qt::CaseInsensitive)) {
        rest = QStringView(w).mid(kRoh.size());
    } else if (w.startsWith(kRfc2217, Qt::CaseInsensitive)) {
        adresse.art = NetzAdresse::Art::Rfc2217;
        rest = QStringView(w).mid(kRfc2217.size());
    } else {
        return std::nullopt;
    }
    // A single slash after the port is what people type from a browser's habit.
    if (rest.endsWith(u'/'))
        rest.chop(1);
    QStringView host;
    QStringView port;
    if (rest.startsWith(u'[')) {
        const qsizetype ende = rest.indexOf(u']');
        // Past the end mid() gives an empty view, so "[::1]" without a port is refused here. In
        // "[::1]:3001" the bracket closes at index 4: the host is the 3 characters from 1, the
        // port starts at 6.
        if (ende < 0 || rest.mid(ende + 1, 1) != u":")
            return std::nullopt;
        host = rest.mid(1, ende - 1);
        port = rest.mid(ende + 2);
        if (!IstIpv6(host))
            return std::nullopt;
    } else {
        // An IPv6 address without brackets, "::1:3001", splits into "::1" and "3001"; IstHostname
        // then refuses the host for its colons.
        const qsizetype trenner = rest.lastIndexOf(u':');
        if (trenner < 0)
            return std::nullopt;
        host = rest.first(trenner);
        port = rest.mid(trenner + 1);
        if (!IstHostname(host))
            return std::nullopt;
    }
    // Five digits at most keep toUInt from overflowing: "99999" still converts and then fails the
    // range check.
    if (port.isEmpty() || port.size() > 5)
        return std::nullopt;
    for (const QChar c : port)
        if (!c.isDigit() || c.unicode() >= 128)
            return std::nullopt;
    const uint nummer = port.toUInt();
    if (nummer < 1 || nummer > 65535)
        return std::nullopt;
    adresse.host = host.toString();
    adresse.port = static_cast<quint16>(nummer);
    return adresse;
}
