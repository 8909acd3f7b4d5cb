/*
 * Fits a rectangle of a wanted aspect ratio inside a box, in plain arithmetic and without state.
 * Both functions compare the wanted ratio with the box's own to pick the side that shrinks, and
 * both return the box unchanged when a size or an aspect term is zero.
 */
#include "core/Formatters.h"

CRect formatters::CenterRectWithAspectRatio(const CRect& rect, int aspectWidth, int aspectHeight) {
    const int32_t width = rect.Width();
    const int32_t height = rect.Height();
    // Callers pass a real box and aspect; anything else would divide by zero.
    if (width == 0 || height == 0 || aspectWidth == 0 || aspectHeight == 0)
        return rect;
    const double target = static_cast<double>(aspectWidth) / aspectHeight;
    const double actual = static_cast<double>(width) / height;
    if (target > actual) {
        // The wanted shape is wider than the box, so the full width stays: 4:1 in a 200 x 100 box
        // gives height 50 and offset 25.
        const int32_t newHeight =
            static_cast<int32_t>(width * (static_cast<double>(aspectHeight) / aspectWidth));
        const int32_t offset = (height - newHeight) / 2;
        return CRect(rect.left, rect.top + offset, rect.left + width, rect.top + offset + newHeight);
    }
    if (target < actual) {
        const int32_t newWidth = static_cast<int32_t>(height * target);
        const int32_t offset = (width - newWidth) / 2;
        return CRect(rect.left + offset, rect.top, rect.left + offset + newWidth, rect.top + height);
    }
    // Equal ratios arrive here, as the box already has the aspect.
    return rect;
}

CRect formatters::FitRectToAspectRatio(int aspectWidth, int aspectHeight, const CRect& rect) {
    const int64_t width = rect.Width();
    const int64_t height = rect.Height();
    if (width == 0 || height == 0 || aspectWidth == 0 || aspectHeight == 0)
        return rect;
    CRect fitted = rect;
    if (static_cast<double>(aspectWidth) / aspectHeight > static_cast<double>(width) / height) {
        // Multiplying before dividing, in 64 bits, keeps the precision without overflow.
        const int64_t fittedHeight = width * aspectHeight / aspectWidth;
        const int32_t inset = static_cast<int32_t>((height - fittedHeight) / 2);
        // The inset is halved with truncation, so an odd remainder leaves one extra pixel: 3:1 in
        // 100 x 100 wants height 33, insets 33 twice and keeps 34.
        fitted.top += inset;
        fitted.bottom -= inset;
    } else {
        const int64_t fittedWidth = height * aspectWidth / aspectHeight;
        const int32_t inset = static_cast<int32_t>((width - fittedWidth) / 2);
        fitted.left += inset;
        fitted.right -= inset;
    }
    return fitted;
}
