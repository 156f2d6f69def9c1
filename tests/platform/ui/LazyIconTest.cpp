// Icons made at their first drawing look exactly as the icons made at once,
// and are made once however often they were copied.

#include "ui/LazyIcon.h"
#include "ui/LazyIconStyle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

namespace {

// Both sides of a comparison go through the same pixel format, so that equal pictures do not
// differ merely in how they are stored.
QImage Drawn(const QIcon& icon, int side)
{
    return icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(LazyIcon, MadeAtTheFirstDrawingOnceForAllCopies)
{
    int made = 0;
    const QIcon icon = zor::LazyIcon([&made] {
        ++made;
        return QIcon(QStringLiteral(":/res/icons/cmd-32772.svg"));
    });
    const QIcon copy = icon;
    // isNull has to answer without making the icon, as the count of 0 after it shows.
    EXPECT_FALSE(copy.isNull());
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(Drawn(copy, 16).isNull());
    // The copy was drawn at 16 and the original is drawn at 24: neither another size nor another
    // copy may run the maker again.
    EXPECT_FALSE(Drawn(icon, 24).isNull());
    EXPECT_EQ(made, 1);
}

TEST(LazyIcon, DrawsTheFilesPicture)
{
    for (const QString& path : {QStringLiteral(":/res/icons/cmd-32772.svg"), QStringLiteral(":/res/icons/zor.svg")})
        for (int side : {16, 24, 32}) {
            const QImage lazy = Drawn(zor::LazyFileIcon(path), side);
            // Two null images compare equal, so without this check a picture that cannot be loaded
            // would pass the comparison below.
            EXPECT_FALSE(lazy.isNull()) << qPrintable(path);
            EXPECT_EQ(lazy, Drawn(QIcon(path), side)) << qPrintable(path) << " " << side;
        }
}

TEST(LazyIconStyle, ExtensionButtonsShowTheBaseStylesIcons)
{
    auto style = std::make_unique<zor::LazyIconStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
    // A second Fusion style of its own gives the pictures to compare with.
    const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    for (auto icon : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
        for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption option;
            // The direction reaches the style only through this option. The horizontal extension
            // arrow is mirrored from right to left, so an icon that ignored the option would
            // differ in that case.
            option.direction = direction;
            const QImage lazy = Drawn(style->standardIcon(icon, &option), 16);
            EXPECT_FALSE(lazy.isNull());
            EXPECT_EQ(lazy, Drawn(base->standardIcon(icon, &option), 16)) << icon << " " << direction;
        }
    // Other icons are the base style's as they are.
    EXPECT_EQ(Drawn(style->standardIcon(QStyle::SP_DialogOkButton), 16),
              Drawn(base->standardIcon(QStyle::SP_DialogOkButton), 16));
}

}  // namespace
