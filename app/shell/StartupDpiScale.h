#pragma once
// How much larger the start-up picture's client area is than its bitmap, in
// percent: the draw-sheet layout scales by it ("Settings"/"DpiScale").

// 100 unless the client exceeds the picture by at least 2 pixels both ways;
// else the mean of the two ratios, each truncated.
inline int StartupDpiScale(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || clientWidth < pictureWidth + 2 || clientHeight < pictureHeight + 2)
        return 100;
    return (clientHeight * 100 / pictureHeight + clientWidth * 100 / pictureWidth) / 2;
}
