// The bus forwarder on a bare pipeline: which messages reach the handler,
// and that every posted message is released, forwarded or not. A message
// holds its source element, so one that is kept keeps a song's decoder.
#include "platform/GstSupport.h"
#include "tests/support/EventWait.h"

#include <QObject>

#include <gtest/gtest.h>

#include <vector>

namespace {

using gstsupport::BusForwarder;
using gstsupport::PipelinePtr;

// Counts messages freed after being posted.
struct FreedMessages {
    static void OnFreed(gpointer data, GstMiniObject*) { ++static_cast<FreedMessages*>(data)->count; }
    GstMessage* Watch(GstMessage* message)
    {
        gst_mini_object_weak_ref(GST_MINI_OBJECT_CAST(message), &FreedMessages::OnFreed, this);
        return message;
    }
    int count = 0;
};

class BusForwarderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gstsupport::EnsureInit();
        pipeline.reset(GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new(nullptr))));
        bus = gst_element_get_bus(pipeline.get());
    }
    void TearDown() override { gst_object_unref(bus); }

    // Posts `count` messages of one kind from the pipeline.
    void Post(GstMessageType type, int count)
    {
        for (int i = 0; i < count; ++i) {
            GstMessage* message = type == GST_MESSAGE_EOS
                ? gst_message_new_eos(GST_OBJECT(pipeline.get()))
                : gst_message_new_state_changed(GST_OBJECT(pipeline.get()), GST_STATE_NULL, GST_STATE_READY,
                                                GST_STATE_VOID_PENDING);
            gst_bus_post(bus, freed.Watch(message));
        }
    }

    QObject receiver;
    std::vector<GstMessageType> delivered;
    FreedMessages freed;
    PipelinePtr pipeline;
    GstBus* bus = nullptr;
};

TEST_F(BusForwarderTest, MessagesNotForwardedAreReleasedAtOnce)
{
    BusForwarder forwarder(pipeline.get(), &receiver,
                           [this](GstMessage* m, quint64) { delivered.push_back(GST_MESSAGE_TYPE(m)); });
    Post(GST_MESSAGE_STATE_CHANGED, 200);
    EXPECT_EQ(freed.count, 200);
    testsupport::WaitUntil([] { return false; }, 20);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(BusForwarderTest, ForwardedMessagesAreDeliveredOnceAndThenReleased)
{
    BusForwarder forwarder(pipeline.get(), &receiver,
                           [this](GstMessage* m, quint64) { delivered.push_back(GST_MESSAGE_TYPE(m)); });
    Post(GST_MESSAGE_EOS, 50);
    Post(GST_MESSAGE_STATE_CHANGED, 50);
    ASSERT_TRUE(testsupport::WaitUntil([this] { return delivered.size() >= 50; }, 2000));
    EXPECT_EQ(delivered, std::vector<GstMessageType>(50, GST_MESSAGE_EOS));
    EXPECT_EQ(freed.count, 100);
}

TEST_F(BusForwarderTest, PendingDeliveriesAreReleasedWithTheReceiver)
{
    auto gone = std::make_unique<QObject>();
    BusForwarder forwarder(pipeline.get(), gone.get(), [this](GstMessage* m, quint64) { delivered.push_back(GST_MESSAGE_TYPE(m)); });
    Post(GST_MESSAGE_EOS, 10);
    gone.reset();
    testsupport::WaitUntil([] { return false; }, 20);
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(freed.count, 10);
}

// The button sounds' pipelines: nobody reads their bus, and a pipeline
// clears a flushing bus on its way to READY.
TEST_F(BusForwarderTest, UnreadBusReleasesMessagesAfterEveryStart)
{
    gstsupport::DropBusMessages(pipeline.get());
    for (int start = 1; start <= 3; ++start) {
        ASSERT_NE(gst_element_set_state(pipeline.get(), GST_STATE_READY), GST_STATE_CHANGE_FAILURE);
        Post(GST_MESSAGE_STATE_CHANGED, 20);
        EXPECT_EQ(freed.count, 20 * start) << "while the pipeline runs";
        gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    }
}

} // namespace

// What the first song start would load comes in ahead: the MP3 decoder's
// plugin is loaded and its type ready.
TEST(PlaybackPlugins, LoadsTheMp3Decoder)
{
    const QString decoder = gstsupport::LoadPlaybackPlugins();
    ASSERT_FALSE(decoder.isEmpty()) << "no MP3 decoder installed";
    GstElementFactory* factory = gst_element_factory_find(decoder.toUtf8().constData());
    ASSERT_NE(factory, nullptr);
    GstPlugin* plugin = gst_plugin_feature_get_plugin(GST_PLUGIN_FEATURE(factory));
    ASSERT_NE(plugin, nullptr);
    EXPECT_TRUE(gst_plugin_is_loaded(plugin));
    EXPECT_NE(gst_element_factory_get_element_type(factory), GType(0));
    gst_object_unref(plugin);
    gst_object_unref(factory);
}
