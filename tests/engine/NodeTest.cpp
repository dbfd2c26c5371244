/*
 * Checks that a slash-separated path finds a grandchild node.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"

TEST(Node, FindsByPath) {
  engine::Node root("Root");
  root.CreateChild("RewardBG")->CreateChild("Amount");
  ASSERT_NE(root.FindPath("RewardBG/Amount"), nullptr);
}
