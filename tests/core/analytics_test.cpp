// The analytics event file and its sender: what a line holds, numbers that go on across
// runs, the bounded size, and batches that leave the device only with consent and only
// move the sent mark once the backend took them.

#include "core/analytics_ctr.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

#include "save_fixture.h"

namespace analytics_test {

// Stands in for the backend: batches handed to the sender are kept in `sent`, and a test answers
// one by calling its `done` with true (taken) or false (no answer).
class AnalyticsTest : public SaveFolderTest {
protected:
    struct Sent {
        std::string body;
        std::function<void(bool)> done;
    };
    std::vector<Sent> sent;
    // While false, the sender refuses the batch at once, so nothing is added to `sent` and no
    // answer follows.
    bool online = true;

    void SetUp() override {
        SaveFolderTest::SetUp();
        Begin();
    }
    /// A start of the game on the same data folder.
    void Begin(size_t maxBytes = AnalyticsLog::kDefaultMaxBytes) {
        // Only the state in memory is dropped. The files stay, so the event numbers and the sent
        // mark must come back from disk.
        AnalyticsCtr::ResetStatics();
        AnalyticsCtr::maxBytes = maxBytes;
        std::string why;
        ASSERT_TRUE(AnalyticsCtr::Start(why)) << why;
        // Returning true means the batch is on its way and `done` will be called later; returning
        // false means it never left.
        AnalyticsCtr::SetSender([this](const std::string& body, std::function<void(bool)> done) {
            if (!online) return false;
            sent.push_back({body, std::move(done)});
            return true;
        });
    }
    static std::vector<int64_t> SeqsIn(const std::string& body) {
        std::vector<int64_t> seqs;
        const nlohmann::json j = nlohmann::json::parse(body);
        for (const auto& e : j["events"]) seqs.push_back(e["seq"]);
        return seqs;
    }
};

TEST_F(AnalyticsTest, EveryLineNamesItsRunItsNumberAndTheVersionAndNumbersGoOnAcrossRuns) {
    AnalyticsCtr::Track("PassStage_2");
    AnalyticsCtr::Track("PlayTime_30s");
    // Copied before Begin, which replaces the log that this name belongs to.
    const std::string firstSession = AnalyticsCtr::EventLog()->session();
    Begin();
    AnalyticsCtr::Track("WatchVideo_05");
    // Asks for events numbered above 0, ten at most, so the lines of both runs come back oldest
    // first.
    const auto lines = AnalyticsCtr::EventLog()->ReadAfter(0, 10);
    ASSERT_EQ(lines.size(), 3u);
    const auto last = nlohmann::json::parse(lines[2].json);
    EXPECT_EQ(last["seq"], 3);
    EXPECT_EQ(last["event"], "WatchVideo_05");
    EXPECT_EQ(last["ver"], WAVEHOLD_VERSION);
    EXPECT_TRUE(last["timeMs"].is_number_integer());
    EXPECT_NE(last["session"], firstSession) << "each run has its own session";
    EXPECT_EQ(nlohmann::json::parse(lines[0].json)["session"], firstSession);
}

TEST_F(AnalyticsTest, TheFilesStayWithinTwiceTheLimitAndKeepTheNewestEvents) {
    // The limit applies to each of two files, the current one and the old one, which gives the
    // bound of 4000 bytes below.
    Begin(2000);
    for (int i = 0; i < 200; ++i) AnalyticsCtr::Track("PlayTime_" + std::to_string(i) + "s");
    AnalyticsLog& log = *AnalyticsCtr::EventLog();
    EXPECT_LE(log.TotalBytes(), 4000u);
    EXPECT_TRUE(std::filesystem::exists(log.oldPath()));
    const auto kept = log.ReadAfter(0, 1000);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().seq, 200);
    // Events are dropped from the oldest end only, so the kept numbers run on without a hole up to
    // 200.
    for (size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i].seq, kept[i - 1].seq + 1) << "no gap among those kept";
}

TEST_F(AnalyticsTest, NothingLeavesBeforeConsentOrAfterANo) {
    AnalyticsCtr::Track("login");
    EXPECT_FALSE(AnalyticsCtr::Flush());
    // Pump is another way for a batch to leave, and it must be held back by the missing consent
    // too.
    AnalyticsCtr::Pump();
    AnalyticsCtr::SetSendingAllowed(false);
    EXPECT_FALSE(AnalyticsCtr::Flush());
    EXPECT_TRUE(sent.empty());
}

TEST_F(AnalyticsTest, ABatchIsSentAgainUntilTheBackendTakesItAndTheMarkSurvivesARestart) {
    // With batches of 100, these 150 events need two: 1 to 100, then 101 to 150.
    for (int i = 0; i < 150; ++i) AnalyticsCtr::Track("e" + std::to_string(i));
    AnalyticsCtr::SetSendingAllowed(true);

    online = false;
    EXPECT_FALSE(AnalyticsCtr::Flush()) << "offline: the events wait in the file";
    online = true;
    ASSERT_TRUE(AnalyticsCtr::Flush());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SeqsIn(sent[0].body).size(), AnalyticsCtr::kBatch);
    EXPECT_FALSE(AnalyticsCtr::Flush()) << "one batch in flight at a time";
    // A failed answer frees the slot for the next Flush but leaves the mark at 0, so the same 100
    // events go out again.
    sent[0].done(false);  // no answer
    EXPECT_EQ(AnalyticsCtr::Acked(), 0);

    ASSERT_TRUE(AnalyticsCtr::Flush());
    EXPECT_EQ(SeqsIn(sent[1].body), SeqsIn(sent[0].body)) << "the same events again";
    sent[1].done(true);
    // The mark is the number of the last event taken, and the next batch starts right after it.
    EXPECT_EQ(AnalyticsCtr::Acked(), 100);
    ASSERT_TRUE(AnalyticsCtr::Flush());
    EXPECT_EQ(SeqsIn(sent[2].body).front(), 101);
    EXPECT_EQ(SeqsIn(sent[2].body).back(), 150);

    // The game ends before the answer of the second batch: the next run sends it again,
    // and not the first.
    Begin();
    EXPECT_EQ(AnalyticsCtr::Acked(), 100);
    // Begin cleared the permission together with the other statics, so it has to be given again.
    AnalyticsCtr::SetSendingAllowed(true);
    // Emptied so that index 0 is the first batch of the new run.
    sent.clear();
    ASSERT_TRUE(AnalyticsCtr::Flush());
    EXPECT_EQ(SeqsIn(sent[0].body).front(), 101);
    sent[0].done(true);
    EXPECT_FALSE(AnalyticsCtr::Flush()) << "everything taken";
}

}  // namespace analytics_test
