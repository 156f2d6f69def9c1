#include "printing/PrintQueues.h"

#include <QFile>
#include <QMap>
#include <QSize>

#include <cups/cups.h>
#include <cups/ppd.h>

// The driver description is the only place the printing system names a
// queue's own options; its functions are marked deprecated, but libcups 2
// ships them and its newer interface lists only the options it maps to IPP.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <dlfcn.h>

#include <ctime>
#include <memory>

namespace zor::printing {

namespace {

// libcups and the dozen libraries it needs (TLS, Kerberos, service discovery)
// cost a third of the program's start when linked; they load when a queue is
// first described. The same library a test linked is the one found here.
struct CupsCalls
{
    decltype(&cupsGetPPD3) getPPD3 = nullptr;
    decltype(&ppdOpenFile) openFile = nullptr;
    decltype(&ppdClose) close = nullptr;
    decltype(&ppdLocalize) localize = nullptr;

    bool Complete() const { return getPPD3 && openFile && close && localize; }
};

template <class F> void pqResolve(void* library, const char* name, F& f)
{
    f = reinterpret_cast<F>(dlsym(library, name));
}

const CupsCalls& pqCups()
{
    static const CupsCalls calls = [] {
        CupsCalls c;
        void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return c;
        pqResolve(library, "cupsGetPPD3", c.getPPD3);
        pqResolve(library, "ppdOpenFile", c.openFile);
        pqResolve(library, "ppdClose", c.close);
        pqResolve(library, "ppdLocalize", c.localize);
        return c;
    }();
    return calls;
}

QString pqText(const char* text)
{
    return QString::fromUtf8(text).trimmed();
}

// Paper size and region are the program's own choice (the paper-size list).
bool pqOwnChoice(const QString& keyword)
{
    return keyword == QLatin1String("PageSize") || keyword == QLatin1String("PageRegion");
}

PrinterOption pqOption(const ppd_option_t& option)
{
    PrinterOption o;
    o.keyword = QString::fromLatin1(option.keyword);
    o.text = pqText(option.text);
    if (o.text.isEmpty())
        o.text = o.keyword;
    o.defaultChoice = QString::fromLatin1(option.defchoice);
    for (int i = 0; i < option.num_choices; ++i) {
        const ppd_choice_t& c = option.choices[i];
        const QString text = pqText(c.text);
        o.choices.append({QString::fromLatin1(c.choice), text.isEmpty() ? QString::fromLatin1(c.choice) : text});
    }
    return o;
}

// What the queue is equipped with (the duplexer, a tray): set up by whoever set up the queue, no
// option of a job. Keyword -> its text and the state it is set up in.
struct Installed
{
    QString text;
    QString state;
};

// The group of the queue's installable options, as drivers name it.
bool pqInstallable(const ppd_group_t& group)
{
    return qstrcmp(group.name, "InstallableOptions") == 0;
}

void pqInstalled(const ppd_group_t& group, QMap<QString, Installed>& installed)
{
    for (int i = 0; i < group.num_options; ++i) {
        const ppd_option_t& option = group.options[i];
        const QString text = pqText(option.text);
        installed.insert(
            QString::fromLatin1(option.keyword),
            {text.isEmpty() ? QString::fromLatin1(option.keyword) : text, QString::fromLatin1(option.defchoice)});
    }
    for (int i = 0; i < group.num_subgroups; ++i)
        pqInstalled(group.subgroups[i], installed);
}

// A constraint's choice left blank stands for every choice that turns something on.
bool pqOn(const QString& choice)
{
    return choice != QLatin1String("None") && choice != QLatin1String("False") && choice != QLatin1String("Off");
}

// The choices a constraint forbids while the queue is set up as it is: the pairs of an installable
// option in its state and a job's option.
void pqLacking(const ppd_file_t& ppd, const QMap<QString, Installed>& installed, PrinterFacts& facts)
{
    for (int i = 0; i < ppd.num_consts; ++i) {
        const ppd_const_t& c = ppd.consts[i];
        for (int side = 0; side < 2; ++side) {
            const QString equipment = QString::fromLatin1(side ? c.option2 : c.option1);
            const QString state = QString::fromLatin1(side ? c.choice2 : c.choice1);
            const QString keyword = QString::fromLatin1(side ? c.option1 : c.option2);
            const QString choice = QString::fromLatin1(side ? c.choice1 : c.choice2);
            const auto it = installed.constFind(equipment);
            if (it == installed.cend() || installed.contains(keyword))
                continue;
            if (state.isEmpty() ? !pqOn(it->state) : state != it->state)
                continue;
            for (PrinterOption& option : facts.options) {
                if (option.keyword != keyword)
                    continue;
                for (const OptionChoice& offered : option.choices)
                    if (choice.isEmpty() ? pqOn(offered.keyword) : offered.keyword == choice)
                        option.lacking.insert(offered.keyword, it->text);
            }
        }
    }
}

void pqCollect(const ppd_group_t& group, PrinterFacts& facts)
{
    for (int i = 0; i < group.num_options; ++i) {
        const ppd_option_t& option = group.options[i];
        const QString keyword = QString::fromLatin1(option.keyword);
        if (pqOwnChoice(keyword) || option.ui == PPD_UI_PICKMANY || option.num_choices == 0)
            continue;
        const PrinterOption o = pqOption(option);
        if (keyword == QLatin1String(kSourceOption))
            facts.sources = o.choices;
        else
            facts.options.append(o);
    }
    for (int i = 0; i < group.num_subgroups; ++i)
        pqCollect(group.subgroups[i], facts);
}

}  // namespace

std::optional<PrinterFacts> CPrintQueues::Describe(const QString& queue)
{
    const CupsCalls& cups = pqCups();
    if (queue.isEmpty() || !cups.Complete())
        return std::nullopt;
    // An instance ("queue/instance") has the queue's driver.
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
    char path[1024] = "";
    time_t modified = 0;
    if (cups.getPPD3(CUPS_HTTP_DEFAULT, name.constData(), &modified, path, sizeof path) != HTTP_STATUS_OK) {
        if (path[0])
            QFile::remove(QString::fromLocal8Bit(path));
        return std::nullopt;
    }
    const QString copy = QString::fromLocal8Bit(path);
    const std::unique_ptr<ppd_file_t, void (*)(ppd_file_t*)> ppd(cups.openFile(path), cups.close);
    QFile::remove(copy);
    if (!ppd)
        return std::nullopt;
    cups.localize(ppd.get());
    PrinterFacts facts;
    QMap<QString, Installed> installed;
    for (int i = 0; i < ppd->num_groups; ++i) {
        if (pqInstallable(ppd->groups[i]))
            pqInstalled(ppd->groups[i], installed);
        else
            pqCollect(ppd->groups[i], facts);
    }
    pqLacking(*ppd, installed, facts);
    // The driver's paper sizes, from points to 0.1 mm.
    for (int i = 0; i < ppd->num_sizes; ++i) {
        const ppd_size_t& size = ppd->sizes[i];
        if (qstrcmp(size.name, "Custom") == 0)
            continue;
        const QSize tenths(qRound(size.width * 254.0 / 72.0), qRound(size.length * 254.0 / 72.0));
        if (!facts.papers.contains(tenths))
            facts.papers << tenths;
    }
    return facts;
}

}  // namespace zor::printing
