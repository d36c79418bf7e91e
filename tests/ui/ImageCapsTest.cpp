// An image drawn with caps: the ends keep their width from the image, only the middle
// stretches, and a space narrower than both caps shares itself between them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/DrawContext.h"

namespace velmora::platform::ui::test {

namespace {

// Records where each image piece goes and which part of the image it takes.
class PieceContext : public DrawContext {
public:
    struct Piece {
        Rect dest, source;
    };
    std::vector<Piece> pieces;

    void drawImage(const Image&, const Rect& dest, const Rect* source) override {
        pieces.push_back({dest, source ? *source : Rect{}});
    }
    void fillRect(const Rect&, const Colour&) override {}
    void fillRoundedRect(const Rect&, double, const Colour&) override {}
    void strokeRoundedRect(const Rect&, double, double, const Colour&) override {}
    void drawText(std::string_view, const Font&, const Colour&, Point) override {}
    void strokeArc(Point, double, double, double, double, const Colour&, bool) override {}
    void fillPie(Point, double, double, double, const Colour&) override {}
};

bool same(const Rect& a, const Rect& b) {
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

}  // namespace

TEST(ImageCapsTest, EndsKeepTheirWidthAndTheMiddleStretches) {
    const Image track("track", {32, 8});
    struct Case {
        double width;
        std::vector<PieceContext::Piece> expected;
    };
    const Case cases[] = {
        {100,
         {{{{10, 20}, {4, 8}}, {{0, 0}, {4, 8}}},
          {{{14, 20}, {92, 8}}, {{4, 0}, {24, 8}}},
          {{{106, 20}, {4, 8}}, {{28, 0}, {4, 8}}}}},
        {6, {{{{10, 20}, {3, 8}}, {{0, 0}, {4, 8}}}, {{{13, 20}, {3, 8}}, {{28, 0}, {4, 8}}}}},  // no middle
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        PieceContext context;
        context.drawImageWithCaps(track, {{10, 20}, {c.width, 8}}, 4, 4);
        ASSERT_EQ(context.pieces.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_TRUE(same(context.pieces[i].dest, c.expected[i].dest)) << "piece " << i;
            EXPECT_TRUE(same(context.pieces[i].source, c.expected[i].source)) << "piece " << i;
        }
    }
}

}  // namespace velmora::platform::ui::test
