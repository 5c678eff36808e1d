#include "platform/rtl/UniqueFd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

bool IsOpenDescriptor(int Fd) { return ::fcntl(Fd, F_GETFD) != -1 || errno != EBADF; }

int OpenNull() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

}  // namespace

TEST(UniqueFd, MovesAndResetsCloseEachDescriptorWhenItsLastOwnerLetsGo) {
  const int first = OpenNull();
  const int second = OpenNull();
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  {
    rtl::UniqueFd a(first);
    rtl::UniqueFd b(std::move(a));
    EXPECT_FALSE(a.IsOpen());
    EXPECT_EQ(b.Get(), first);

    rtl::UniqueFd c(second);
    c = std::move(b);  // the descriptor it held goes
    EXPECT_FALSE(IsOpenDescriptor(second));
    EXPECT_EQ(c.Get(), first);
    auto& self = c;
    c = std::move(self);
    c.Reset(first);  // taking over what it holds keeps it
    EXPECT_TRUE(IsOpenDescriptor(first));
  }
  EXPECT_FALSE(IsOpenDescriptor(first));

  rtl::UniqueFd failed(-1);
  EXPECT_FALSE(failed.IsOpen());
  EXPECT_EQ(failed.Close(), 0);
}

TEST(UniqueFd, ReleaseAndCloseLeaveNothingToCloseAgain) {
  rtl::UniqueFd released(OpenNull());
  const int kept = released.Release();
  EXPECT_FALSE(released.IsOpen());
  EXPECT_TRUE(IsOpenDescriptor(kept));

  rtl::UniqueFd closed(kept);
  EXPECT_EQ(closed.Close(), 0);
  EXPECT_FALSE(closed.IsOpen());
  // The number is free again and the next open takes it; the owner that closed it must not touch it.
  const rtl::UniqueFd reused(OpenNull());
  ASSERT_EQ(reused.Get(), kept);
  EXPECT_EQ(closed.Close(), 0);
  closed.Reset();
  EXPECT_TRUE(IsOpenDescriptor(reused.Get()));
}

TEST(UniqueFd, APipeHasBothEndsInOwners) {
  rtl::Pipe pipe = rtl::OpenPipe(O_CLOEXEC | O_NONBLOCK);
  ASSERT_TRUE(pipe.ReadEnd.IsOpen() && pipe.WriteEnd.IsOpen()) << std::strerror(errno);
  EXPECT_EQ(::write(pipe.WriteEnd.Get(), "x", 1), 1);
  char byte = 0;
  EXPECT_EQ(::read(pipe.ReadEnd.Get(), &byte, 1), 1);
  EXPECT_EQ(byte, 'x');
  pipe.WriteEnd.Reset();
  EXPECT_EQ(::read(pipe.ReadEnd.Get(), &byte, 1), 0);  // the write end's only owner closed it
}
