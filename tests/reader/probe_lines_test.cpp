// The lines of vantari-probe.
#include "probe/probe_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantari {
namespace {

TEST(ProbeLines, StatusAndCardLines) {
    EXPECT_EQ(statusLine(2, "2 readers connected"), "status\t2\t2 readers connected\n");
    EXPECT_EQ(statusLine(0, "Reader error: x\ty\nz"), "status\t0\tReader error: x y z\n");
    const std::vector<std::uint8_t> uid{0xDE, 0xAD, 0xBE, 0xEF};
    EXPECT_EQ(cardLine(uid, "Virtual PCD 00 00"),
              "card\tVirtual PCD 00 00\tDE:AD:BE:EF\t3735928559\t4022250974\n");
    const std::vector<std::uint8_t> leadingZero{0x00, 0x01};
    EXPECT_EQ(cardLine(leadingZero, "R\t1"), "card\tR 1\t00:01\t1\t256\n");
}

}  // namespace
}  // namespace vantari
