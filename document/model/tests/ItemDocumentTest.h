#pragma once

// A fresh document whose items go straight into its item set, for tests that act on items
// without going through the edits.

#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/TemporaryConfig.h"

#include <gtest/gtest.h>

#include <memory>

struct ItemDocumentTest : ::testing::Test
{
    TemporaryConfig config;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();

    template <class Item>
    std::shared_ptr<Item> Add(std::shared_ptr<Item> item)
    {
        document->GetItemSet()->Add(item);
        return item;
    }
};
