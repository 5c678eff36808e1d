// The list commands and what `calls` prints of stored rows, on the call log of the test's folder.
#include <gtest/gtest.h>

#include "calls/CallLog.h"
#include "calls/Utf8.h"
#include "tests/tools/vmodem/VmodemFixture.h"

namespace vmodem_test {
namespace {

TEST_F(TVmodemTest, TheListCommandsEditAndShowTheBlockAndAllowLists) {
  // The note belongs to the pattern just before it, so the other two entries get none. The runs
  // below build on these rows.
  ASSERT_EQ(Vmodem({"block", "+1900*", "--note", "premium", "block", "*SPAM*", "allow", "+19005551234"}).Exit,
            0);
  ASSERT_EQ(Vmodem({"allow", "*SPAM*", "--note", "my friend Spam"}).Exit, 0);  // moves it
  const TRun text = Vmodem({"lists"});
  ASSERT_EQ(text.Exit, 0) << text.Err;
  EXPECT_TRUE(Holds(text.Out, "allow\t*SPAM*\tmy friend Spam\t")) << text.Out;
  EXPECT_TRUE(Holds(text.Out, "block\t+1900*\tpremium\t")) << text.Out;
  // A pattern is on one list at a time: allowing it took its block row away.
  EXPECT_FALSE(Holds(text.Out, "block\t*SPAM*")) << text.Out;

  const TRun unlisted = Vmodem({"unlist", "+19005551234", "lists", "--json"});
  ASSERT_EQ(unlisted.Exit, 0) << unlisted.Err;
  EXPECT_TRUE(Holds(unlisted.Out,
                    "{\"list\": \"block\", \"pattern\": \"+1900*\", \"note\": \"premium\", \"added\": \""))
      << unlisted.Out;
  // Unlisting takes the exact entry: +1900* would match this number too, yet its row stays.
  EXPECT_FALSE(Holds(unlisted.Out, "+19005551234")) << unlisted.Out;

  const TRun missing = Vmodem({"unlist", "5550000"});
  EXPECT_EQ(missing.Exit, 1);
  EXPECT_TRUE(Holds(missing.Err, "5550000 is on neither list")) << missing.Err;
  // A pattern that is empty or holds an escape character is a usage error, exit 2; the unlisted
  // number above was a failure, exit 1.
  EXPECT_EQ(Vmodem({"block", ""}).Exit, 2);
  EXPECT_EQ(Vmodem({"block", "a\x1b[2J"}).Exit, 2);
}

TEST_F(TVmodemTest, CallsAsJsonAreValidUtf8WhateverTheStoredBytes) {
  {
    // The scope closes the log before vmodem opens it.
    calls::TCallLog log(Path("calls.db"));
    calls::TCallRecord call;
    call.Started = "2027-01-04 07:59:00";
    call.Number = "5551234";
    call.Name = "Ren\xC3\xA9 \xFF\xC0\xAF";  // UTF-8, then bytes that are no UTF-8
    call.MessageFile = "/m/\xE9t\xE9.wav";
    log.Add(call);
  }
  const TRun json = Vmodem({"calls", "--json"});
  ASSERT_EQ(json.Exit, 0) << json.Err;
  EXPECT_EQ(calls::ValidUtf8(json.Out), json.Out);
  // Each of the bytes FF, C0 and AF becomes its own U+FFFD (EF BF BD), while the valid C3 A9
  // stays.
  EXPECT_TRUE(Holds(json.Out, "\"name\": \"Ren\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"")) << json.Out;
}

}  // namespace
}  // namespace vmodem_test
