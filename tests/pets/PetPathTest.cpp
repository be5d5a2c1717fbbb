// The walk grid and A*: node types and blurred penalties of a small fixture floor, the searches as a
// table, the heap's order, the request queue over frames, and the shipped house floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "pets/Heap.h"
#include "pets/PathRequestManager.h"
#include "pets/Pathfinding.h"
#include "pets/PetAI.h"
#include "tests/pets/PetFixture.h"

namespace pets_test {
namespace {

class PetPath : public PetTest {
 protected:
  PetPath() : grid(BuildSmallFloor()), pathfinding(grid->GetComponent<Pathfinding>()) {}
  Node& N(int x, int y) { return grid->At(x, y); }
  Pathfinding::Result Search(int sx, int sy, int tx, int ty, bool forced = false) {
    return pathfinding->Search(Centre(sx, sy), Centre(tx, ty), forced);
  }
  // Blocks every node of the rectangle (a change after the build, as furniture makes).
  void Block(int x0, int y0, int x1, int y1) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) grid->ChangeNodeState(N(x, y), GridType::block);
  }

  Grid* grid;
  Pathfinding* pathfinding;
};

TEST_F(PetPath, TheFixtureFloorHasItsNodeTypesAndBlurredPenalties) {
  ASSERT_EQ(grid->GridSizeX(), 10);
  ASSERT_EQ(grid->GridSizeY(), 10);
  EXPECT_EQ(N(3, 7).worldPosition, Centre(3, 7));
  std::set<std::pair<int, int>> blocks, notDestinations;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) {
      if (N(x, y).type == GridType::block) blocks.emplace(x, y);
      if (N(x, y).type == GridType::impossible_destination) notDestinations.emplace(x, y);
      EXPECT_EQ(N(x, y).DefaultType, N(x, y).type);
    }
  EXPECT_EQ(blocks, (std::set<std::pair<int, int>>{{4, 4}, {4, 5}, {5, 4}, {5, 5}}));
  EXPECT_EQ(notDestinations, (std::set<std::pair<int, int>>{{8, 1}}));
  // Before the blur: 10 on the obstacle and the no-destination node, 5 on the rug. A node's penalty
  // is the 7 by 7 sum around it, edges repeated, over 49, halves to even.
  struct Case {
    int x, y, penalty;
  };
  const Case cases[] = {
      {3, 3, 1},  // 40 / 49: the whole obstacle
      {4, 4, 1},  // 40 + two rug nodes (10) = 50 / 49
      {0, 9, 4},  // the rug with the corner repeated: 5 * 6 * 6 = 180 / 49
      {9, 0, 0},  // (8, 1) alone: 10 / 49
      {8, 1, 0},  // (8, 1) and (5, 4): 20 / 49
      {2, 6, 2},  // the obstacle 40 + the rug 5 * (2 + 1 + 1) * 3 = 100 / 49
      {9, 9, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(N(c.x, c.y).movementPenalty, c.penalty) << c.x << "," << c.y;
  EXPECT_EQ(grid->PenaltyMax(), 4);
  EXPECT_EQ(grid->PenaltyMin(), 0);
}

TEST_F(PetPath, WorldPointsMapToNodesWithTheirRoundings) {
  EXPECT_EQ(grid->NodeFromWorldPoint({-4.5f, 7, -4.5f}), &N(0, 0)) << "world y is ignored";
  EXPECT_EQ(grid->NodeFromWorldPoint({50, 0, -50}), &N(9, 0)) << "outside: the nearest edge node";
  EXPECT_EQ(grid->TargetNode(-3, 12), &N(0, 9));
  // On the house floor (46 nodes), the origin is 22.5 nodes in: halves go to the even index.
  auto* house = HouseLayout::BuildFloor(Json::object())->GetComponent<Grid>();
  const Node* origin = house->NodeFromWorldPoint({0, 0, 0});
  EXPECT_EQ(origin->gridX, 22);
  EXPECT_EQ(origin->gridY, 22);
  EXPECT_EQ(Pathfinding::GetDistance(N(0, 0), N(5, 3)), 62);
  EXPECT_EQ(Pathfinding::GetDistance(N(5, 3), N(0, 0)), 62);
  EXPECT_EQ(Pathfinding::GetDistance(N(2, 0), N(2, 7)), 70);
}

TEST_F(PetPath, NeighboursComeInTheirOrder) {
  auto coordinates = [](const std::vector<Node*>& nodes) {
    std::vector<std::pair<int, int>> out;
    for (const Node* n : nodes) out.emplace_back(n->gridX, n->gridY);
    return out;
  };
  using V = std::vector<std::pair<int, int>>;
  EXPECT_EQ(coordinates(grid->GetNeighbours(N(3, 3))),
            (V{{2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 4}, {4, 2}, {4, 3}, {4, 4}}));
  EXPECT_EQ(coordinates(grid->GetNeighbours(N(0, 0))), (V{{0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(coordinates(grid->GetNeighbours_Valid(N(3, 3))), (V{{2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 4}, {4, 2}, {4, 3}}));
  EXPECT_EQ(coordinates(grid->GetNeighbours_Cross(N(4, 3))), (V{{3, 3}, {4, 2}, {5, 3}}));
  EXPECT_EQ(grid->GetNeighbour(N(0, 3), true), &N(0, 3));
  EXPECT_EQ(grid->GetNeighbour(N(2, 3), false), &N(2, 2));
  grid->ChangeNodeState(Centre(7, 7), GridType::impossible_destination);
  EXPECT_EQ(N(7, 7).type, GridType::impossible_destination);
  grid->NodeTypeReset(Centre(7, 7));
  EXPECT_EQ(N(7, 7).type, GridType::walkable);
}

TEST_F(PetPath, TheHeapServesTheSmallestCostThenTheSmallestEstimate) {
  std::deque<Node> nodes;
  engine::SeededRandom random(7);
  Heap<Node> heap(64);
  for (int i = 0; i < 40; ++i) {
    Node& node = nodes.emplace_back();
    node.gCost = random.Range(0, 20);
    node.hCost = random.Range(0, 20);
    heap.Add(&node);
  }
  // A cost that falls moves its node up.
  nodes[5].gCost = -100;
  heap.UpdateItem(&nodes[5]);
  EXPECT_TRUE(heap.Contains(&nodes[5]));
  EXPECT_EQ(heap.RemoveFirst(), &nodes[5]);
  EXPECT_FALSE(heap.Contains(&nodes[5]) && nodes[5].HeapIndex() < heap.Count());
  const Node* previous = nullptr;
  while (heap.Count() > 0) {
    const Node* next = heap.RemoveFirst();
    if (previous) {
      EXPECT_GE(previous->CompareTo(*next), 0);
    }
    previous = next;
  }
  Node a, b;
  a.gCost = 10, a.hCost = 20;
  b.gCost = 20, b.hCost = 10;
  EXPECT_GT(b.CompareTo(a), 0) << "equal cost: the smaller estimate ranks higher";
  EXPECT_EQ(a.CompareTo(a), 0);
}

TEST_F(PetPath, SearchesFindTheirWayPointsAndFailWhereTheyMust) {
  // Straight on open floor: the end alone. Diagonal then straight: the turn and the end.
  auto straight = Search(0, 0, 3, 0);
  EXPECT_TRUE(straight.success);
  EXPECT_EQ(straight.waypoints, std::vector<engine::Vec3>{Centre(3, 0)});
  auto diagonal = Search(0, 0, 2, 2);
  EXPECT_EQ(diagonal.waypoints, std::vector<engine::Vec3>{Centre(2, 2)});
  // Around the obstacle from below it to above it: turns, never a blocked node, the end last.
  auto around = Search(4, 2, 4, 7);
  ASSERT_TRUE(around.success);
  ASSERT_GE(around.waypoints.size(), 2u);
  EXPECT_EQ(around.waypoints.back(), Centre(4, 7));
  for (const auto& point : around.waypoints) EXPECT_NE(grid->NodeFromWorldPoint(point)->type, GridType::block);

  // The same walkable node: the exact asked position.
  const engine::Vec3 exact = Centre(2, 2) + engine::Vec3{0.1f, 0, -0.1f};
  auto same = pathfinding->Search(Centre(2, 2), exact, false);
  EXPECT_TRUE(same.success);
  EXPECT_EQ(same.waypoints, std::vector<engine::Vec3>{exact});

  // Never a destination: a normal move fails without a search, a forced one gets there.
  auto normal = Search(6, 1, 8, 1);
  EXPECT_FALSE(normal.success);
  EXPECT_TRUE(normal.waypoints.empty());
  auto forced = Search(6, 1, 8, 1, true);
  EXPECT_TRUE(forced.success);
  EXPECT_EQ(forced.waypoints.back(), Centre(8, 1));

  // Walled in: unreachable for a normal move, a forced move crosses the wall.
  Block(0, 0, 2, 2);
  grid->NodeTypeReset(N(1, 1));
  auto walled = Search(7, 7, 1, 1);
  EXPECT_FALSE(walled.success);
  EXPECT_TRUE(walled.waypoints.empty());
  auto crossing = Search(7, 7, 1, 1, true);
  EXPECT_TRUE(crossing.success);
  EXPECT_EQ(crossing.waypoints.back(), Centre(1, 1));
}

TEST_F(PetPath, APetOnANodeItMayNotStayOnStepsOff) {
  // On the obstacle's corner: one of its walkable neighbours.
  const std::set<std::pair<int, int>> around44 = {{3, 3}, {3, 4}, {3, 5}, {4, 3}, {5, 3}};
  for (int i = 0; i < 8; ++i) {
    auto escape = Search(4, 4, 4, 4);
    ASSERT_TRUE(escape.success);
    ASSERT_EQ(escape.waypoints.size(), 1u);
    const Node* to = grid->NodeFromWorldPoint(escape.waypoints[0]);
    EXPECT_TRUE(around44.contains({to->gridX, to->gridY})) << to->gridX << "," << to->gridY;
  }
  // Shut in: a walkable neighbour of the first node above that has one.
  Block(0, 0, 2, 2);
  auto up = Search(1, 1, 1, 1);
  ASSERT_TRUE(up.success);
  const Node* to = grid->NodeFromWorldPoint(up.waypoints[0]);
  EXPECT_EQ(to->gridY, 3);
  EXPECT_LE(to->gridX, 2);
  // Nothing walkable above up to the top row: the nearest walkable node of the grid.
  Block(0, 7, 9, 9);
  auto top = Search(5, 9, 5, 9);
  ASSERT_TRUE(top.success);
  EXPECT_EQ(top.waypoints, std::vector<engine::Vec3>{Centre(5, 6)});
  // Nothing walkable at all: the search fails.
  Block(0, 0, 9, 9);
  auto none = Search(5, 9, 5, 9);
  EXPECT_FALSE(none.success);
  EXPECT_TRUE(harness_.Logged("no walkable node"));
}

TEST_F(PetPath, TheWayPointsOfAChainAreItsTurnsAndItsEnd) {
  // (0,0) -> (1,1) -> (2,2) -> (3,2) -> (4,2)
  const std::pair<int, int> chain[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}};
  for (std::size_t i = 1; i < std::size(chain); ++i) N(chain[i].first, chain[i].second).parent = &N(chain[i - 1].first, chain[i - 1].second);
  EXPECT_EQ(Pathfinding::RetracePath(N(0, 0), N(4, 2)), (std::vector<engine::Vec3>{Centre(2, 2), Centre(4, 2)}));
  EXPECT_EQ(Pathfinding::RetracePath(N(0, 0), N(1, 1)), std::vector<engine::Vec3>{Centre(1, 1)});
  const std::vector<engine::Vec3> positions = {Centre(4, 2), Centre(3, 2), Centre(2, 2), Centre(1, 1), Centre(0, 0)};
  EXPECT_EQ(Pathfinding::SimplifyPath(positions), (std::vector<engine::Vec3>{Centre(4, 2), Centre(2, 2)}));
}

TEST_F(PetPath, RequestsAreAnsweredInOrderOnePerFrame) {
  struct Answer {
    int request, frame;
    std::vector<engine::Vec3> waypoints;
    bool success;
  };
  std::vector<Answer> answers;
  int frame = 0;
  const std::pair<engine::Vec3, bool> targets[] = {{Centre(3, 0), true}, {Centre(8, 1), false}, {Centre(0, 3), true}};
  for (int i = 0; i < 3; ++i)
    PathRequestManager::RequestPath(Centre(0, 0), targets[i].first,
                                    [&answers, &frame, i](const std::vector<engine::Vec3>& points, bool ok) {
                                      answers.push_back({i, frame, points, ok});
                                    },
                                    false);
  for (frame = 1; frame <= 4; ++frame) harness_.Step();
  ASSERT_EQ(answers.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(answers[i].request, i);
    EXPECT_EQ(answers[i].frame, i + 1);
    EXPECT_EQ(answers[i].success, targets[i].second);
    if (targets[i].second) {
      EXPECT_EQ(answers[i].waypoints.back(), targets[i].first);
    }
  }
  EXPECT_FALSE(PathRequestManager::Instance()->IsProcessingPath());

  // A service switched off in the middle answers what it holds with failure.
  std::vector<bool> late;
  for (int i = 0; i < 2; ++i)
    PathRequestManager::RequestPath(Centre(0, 0), Centre(3, 0),
                                    [&late](const std::vector<engine::Vec3>&, bool ok) { late.push_back(ok); }, false);
  grid->gameObject()->SetActive(false);
  EXPECT_EQ(late, (std::vector<bool>{false, false}));
  grid->gameObject()->SetActive(true);
  harness_.Steps(3);
  EXPECT_EQ(late.size(), 2u);
}

TEST_F(PetPath, FreeNodesAvoidThePetsAndTheDrawAlwaysEnds) {
  std::vector<PetAI*> pets;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y)
      if (N(x, y).type == GridType::walkable && !(x == 7 && y == 2)) {
        auto* pet = engine::GameObject::Create("Pet")->AddComponent<PetAI>();
        pet->myNode = &N(x, y);
        pets.push_back(pet);
      }
  EXPECT_FALSE(grid->IsEmptyNode(N(0, 0)));
  EXPECT_FALSE(grid->IsEmptyNode(N(4, 4)));
  EXPECT_TRUE(grid->IsEmptyNode(N(7, 2)));
  EXPECT_EQ(grid->GetMoveValidNode(), &N(7, 2)) << "the one empty node";
  EXPECT_EQ(grid->GetMoveValidVector(), Centre(7, 2));
  pets[0]->myNode = &N(7, 2);
  EXPECT_EQ(grid->GetMoveValidNode()->type, GridType::walkable) << "all taken: any walkable node";
  Block(0, 0, 9, 9);
  EXPECT_EQ(grid->GetMoveValidNode(), &N(5, 5));
  EXPECT_TRUE(harness_.Logged("centre node"));
}

TEST_F(PetPath, FloorsTooSmallOrWithoutNodesStaySafe) {
  engine::Destroy(grid->gameObject());
  harness_.Step();
  // Two by two nodes, one an obstacle: the blur repeats the last node instead of reading past it.
  Grid* tiny = HouseLayout::BuildFloor(Json::parse(R"({"floor": {"gridWorldSize": [2, 2], "nodeRadius": 0.5,
      "obstacles": {"layer": "Obstacle", "nodes": [[1, 1, 1, 1]]}}})"))->GetComponent<Grid>();
  ASSERT_EQ(tiny->MaxSize(), 4);
  // (0, 0) sums 4 x 4 copies of (0, 0) and 3 x 3 of the rest: 10 on (1, 1) counts 9 times, 90 / 49.
  EXPECT_EQ(tiny->At(0, 0).movementPenalty, 2);
  EXPECT_EQ(tiny->At(1, 1).type, GridType::block);
  for (const char* layout : {R"({"floor": {"gridWorldSize": [10, 10], "nodeRadius": 0}})",
                             R"({"floor": {"gridWorldSize": [1e9, 10], "nodeRadius": 0.5}})"}) {
    SCOPED_TRACE(layout);
    auto* root = HouseLayout::BuildFloor(Json::parse(layout));
    Grid* empty = root->GetComponent<Grid>();
    EXPECT_EQ(empty->MaxSize(), 0);
    EXPECT_EQ(empty->NodeFromWorldPoint({}), nullptr);
    EXPECT_EQ(empty->GetMoveValidVector(), engine::Vec3{});
    EXPECT_FALSE(root->GetComponent<Pathfinding>()->Search({}, {1, 0, 1}, true).success);
  }
}

// A heavy rug across the room with a gap at its left end: a pet crossing the room walks round
// through the gap, though straight over the rug is shorter.
TEST_F(PetPath, APetGoesRoundAHeavyRugRatherThanStraightOverIt) {
  engine::Destroy(grid->gameObject());
  harness_.Step();
  Json layout = SmallFloorLayout();
  layout["floor"]["obstacles"]["nodes"] = Json::array();
  layout["floor"]["notDestinations"]["nodes"] = Json::array();
  layout["floor"]["penaltyRegions"] = Json::parse(R"([{"layer": "Rug", "penalty": 200, "nodes": [[2, 4, 9, 5]]}])");
  Grid* room = HouseLayout::BuildFloor(layout)->GetComponent<Grid>();
  ASSERT_NE(room, nullptr);
  const auto onRug = [](const Node& node) { return node.gridX >= 2 && node.gridY >= 4 && node.gridY <= 5; };
  ASSERT_TRUE(onRug(room->At(6, 4)));
  ASSERT_GT(room->At(6, 4).movementPenalty, 0);

  const auto result = room->GetComponent<Pathfinding>()->Search(Centre(6, 1), Centre(6, 8), false);
  ASSERT_TRUE(result.success);
  EXPECT_EQ(result.waypoints.back(), Centre(6, 8));
  EXPECT_GE(result.waypoints.size(), 2u) << "a straight walk has no turn";
  // The search's chain from the end back to the start: every node the pet steps on.
  std::vector<std::pair<int, int>> walked;
  for (const Node* node = &room->At(6, 8); node && walked.size() < 100; node = node->parent) {
    walked.emplace_back(node->gridX, node->gridY);
    if (node == &room->At(6, 1)) break;
    EXPECT_FALSE(onRug(*node)) << "stepped on the rug at " << node->gridX << "," << node->gridY;
  }
  EXPECT_EQ(walked.back(), std::make_pair(6, 1));
}

TEST_F(PetPath, ASceneWithoutThePathServiceAnswersFailure) {
  engine::Destroy(grid->gameObject());
  harness_.Step();
  bool answered = false, result = true;
  PathRequestManager::RequestPath({}, {1, 0, 1}, [&](const std::vector<engine::Vec3>& points, bool ok) {
    answered = true;
    result = ok || !points.empty();
  }, false);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(result);
  EXPECT_TRUE(harness_.Logged("no path service"));
}

TEST_F(PetPath, TheShippedHouseFloorIsOneRegionWithTheBathroomNodesWalkable) {
  engine::Destroy(grid->gameObject());
  harness_.Step();
  const auto layout = HouseLayout::Load();
  ASSERT_TRUE(layout);
  Grid* house = HouseLayout::BuildFloor(*layout)->GetComponent<Grid>();
  ASSERT_EQ(house->GridSizeX(), 46);
  ASSERT_EQ(house->GridSizeY(), 46);
  for (const auto& [x, y] : {std::pair{34, 22}, std::pair{34, 25}, std::pair{34, 28}})
    EXPECT_EQ(house->At(x, y).type, GridType::walkable) << x << "," << y;
  // Node (x + 23, y + 23) has its centre at world (x + 0.5, y + 0.5).
  EXPECT_EQ(house->At(34, 28).worldPosition, (engine::Vec3{11.5f, 0, 5.5f}));
  EXPECT_EQ(house->At(0, 0).worldPosition, (engine::Vec3{-22.5f, 0, -22.5f}));
  // Every node a pet may stand on is reached from the tutorial pet's node.
  std::set<const Node*> reached = {&house->At(34, 28)};
  std::vector<const Node*> todo(reached.begin(), reached.end());
  while (!todo.empty()) {
    const Node* node = todo.back();
    todo.pop_back();
    for (const Node* next : house->GetNeighbours(*node))
      if (next->type != GridType::block && reached.insert(next).second) todo.push_back(next);
  }
  int open = 0, kinds[3] = {0, 0, 0};
  for (int x = 0; x < 46; ++x)
    for (int y = 0; y < 46; ++y) {
      ++kinds[static_cast<int>(house->At(x, y).type)];
      if (house->At(x, y).type != GridType::block) ++open;
    }
  EXPECT_EQ(static_cast<int>(reached.size()), open);
  EXPECT_GT(kinds[static_cast<int>(GridType::impossible_destination)], 0);
  EXPECT_GT(kinds[static_cast<int>(GridType::block)], 0);
  EXPECT_GT(house->PenaltyMax(), 0);
  // From the kitchen into the bathroom through its door.
  auto* search = house->GetComponent<Pathfinding>();
  auto bath = search->Search(house->At(34, 28).worldPosition, house->At(34, 22).worldPosition, false);
  EXPECT_TRUE(bath.success);
}

}  // namespace
}  // namespace pets_test
