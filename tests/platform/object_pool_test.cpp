// The object pool behind scene objects and components: blocks never overlap, and memory
// given back is taken again, so that loading a language again and again (fourteen chapter
// trees each time) does not grow the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/image.h"
#include "platform/object_pool.h"
#include "platform/scene_object.h"
#include "platform/text_label.h"
#include "support/test_app.h"

using namespace platform;

TEST(ObjectPool, BlocksOfMixedSizesNeverOverlapAndFreedOnesAreTakenAgain) {
    std::mt19937 rng(3);
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 3000; ++i) sizes.push_back(1 + rng() % 2600);  // pooled and larger ones
    auto round = [&] {
        std::vector<unsigned char*> blocks;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            auto* b = static_cast<unsigned char*>(ObjectPool::allocate(sizes[i]));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u);
            std::memset(b, static_cast<int>(i & 0xff), sizes[i]);
            blocks.push_back(b);
        }
        // A block that overlapped another would have been written over by it.
        for (std::size_t i = 0; i < blocks.size(); ++i)
            ASSERT_TRUE(
                std::all_of(blocks[i], blocks[i] + sizes[i],
                            [&](unsigned char c) { return c == static_cast<unsigned char>(i & 0xff); }))
                << "block " << i;
        for (std::size_t i = 0; i < blocks.size(); ++i) ObjectPool::release(blocks[i], sizes[i]);
    };
    round();
    const std::size_t slabs = ObjectPool::slabBytes();
    std::shuffle(sizes.begin(), sizes.end(), rng);
    round();
    EXPECT_EQ(ObjectPool::slabBytes(), slabs) << "the second round takes the blocks the first gave back";
}

TEST(ObjectPool, TreesBuiltAgainReuseTheMemoryOfTheTreesBefore) {
    auto app = makeTestApp();
    auto build = [] {
        auto root = std::make_unique<SceneObject>("chapter");
        for (int i = 0; i < 500; ++i) {
            SceneObject& node = root->createChild("p" + std::to_string(i));
            node.rect();
            node.add<Image>();
            SceneObject& label = node.createChild("Content");
            label.add<TextLabel>().text = std::string(100, 'x');
            Ref<TextLabel> ref(label.get<TextLabel>());  // a life token as well
        }
        return root;
    };
    build().reset();
    const std::size_t slabs = ObjectPool::slabBytes();
    const std::size_t inUse = ObjectPool::bytesInUse();
    for (int i = 0; i < 5; ++i) build().reset();
    EXPECT_EQ(ObjectPool::slabBytes(), slabs);
    EXPECT_EQ(ObjectPool::bytesInUse(), inUse);
}

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// A tree copy makes each object with its components in one block. The block must outlive
// each of its members alone (a component removed, a child moved to another tree, the
// original gone) and go back once all are freed: copying again and again does not grow.
TEST(ObjectPool, ACopiedObjectSharesOneBlockWithItsComponentsUntilTheLastGoes) {
    auto app = makeTestApp();
    auto original = std::make_unique<SceneObject>("chapter");
    for (int i = 0; i < 50; ++i) {
        SceneObject& node = original->createChild("p" + std::to_string(i));
        node.add<Image>();
        node.createChild("Content").add<TextLabel>().text = std::string(40, 'x');
    }
    auto inBlockOf = [](const SceneObject& o, const Component& c) {
        auto at = reinterpret_cast<std::uintptr_t>(&c), start = reinterpret_cast<std::uintptr_t>(&o);
        return at > start && at < start + 1024;
    };
    auto round = [&] {
        SceneObject& copy = app->scene().addRoot(original->cloneTree());
        app->runFrame();
        SceneObject& node = *copy.child(0);
        ASSERT_TRUE(inBlockOf(node, *node.get<Image>()));
        ASSERT_TRUE(inBlockOf(*node.child(0), *node.child(0)->get<TextLabel>()));

        // The image goes alone, its object stays.
        Image* image = node.get<Image>();
        Ref<Image> imageRef(image);
        image->destroy();
        app->runFrame();
        EXPECT_FALSE(imageRef);
        EXPECT_EQ(node.get<Image>(), nullptr);
#if defined(__SANITIZE_ADDRESS__)
        EXPECT_TRUE(__asan_address_is_poisoned(image)) << "a use of the freed image is still found";
#endif
        // A child moves to a tree of its own, and outlives the tree it was copied with.
        auto elsewhere = std::make_unique<SceneObject>("elsewhere");
        SceneObject& moved = *copy.child(1)->child(0);
        moved.setParent(elsewhere.get());
        copy.destroy();
        app->runFrame();
        EXPECT_EQ(elsewhere->child(0)->get<TextLabel>()->text, std::string(40, 'x'));
        EXPECT_EQ(elsewhere->child(0)->name(), "Content");
    };
    round();
    const std::size_t slabs = ObjectPool::slabBytes();
    const std::size_t inUse = ObjectPool::bytesInUse();
    for (int i = 0; i < 5; ++i) round();
    EXPECT_EQ(ObjectPool::slabBytes(), slabs);
    EXPECT_EQ(ObjectPool::bytesInUse(), inUse);
}

// A member made and freed while its group is still open leaves the block to the others.
TEST(ObjectPool, AMemberFreedWhileItsGroupIsOpenKeepsTheBlockForTheRest) {
    const std::size_t inUse = ObjectPool::bytesInUse();
    std::unique_ptr<SceneObject> kept;
    {
        PoolGroup group(objectGroupBytes<Image>() * 2);
        std::make_unique<SceneObject>("passing").reset();
        kept = std::make_unique<SceneObject>("kept");
        kept->add<Image>();
        {
            PoolGroup inner(objectGroupBytes<>());
            std::make_unique<SceneObject>("inner").reset();
        }
    }
    EXPECT_EQ(kept->name(), "kept");
    ASSERT_NE(kept->get<Image>(), nullptr);
    kept.reset();
    EXPECT_EQ(ObjectPool::bytesInUse(), inUse);
}
