#pragma once
#include <string>
#include <vector>

namespace game {

class RecipeSO {
 public:
  int GetId() const { return id; }
  const std::string& GetName() const { return recordName; }
  const std::vector<int>& GetInputItemIds() const { return inputItemIds; }
  const std::vector<float>& GetInputItemAmounts() const { return inputItemAmounts; }
  const std::vector<int>& GetOutputItemIds() const { return outputItemIds; }
  const std::vector<float>& GetOutputItemAmounts() const { return outputItemAmounts; }
  float GetSeconds() const { return seconds; }

  // Amounts per second, divided in single precision and then widened: the
  // rate model depends on exactly these values. Each call makes a new list.
  std::vector<double> GetInputItemAmountsPerSecond() const { return PerSecond(inputItemAmounts); }
  std::vector<double> GetOutputItemAmountsPerSecond() const { return PerSecond(outputItemAmounts); }

  std::string recordName;  // display name, "<base> <tier digit>"
  int id = -1;
  std::vector<int> inputItemIds;
  std::vector<float> inputItemAmounts;
  std::vector<int> outputItemIds;
  std::vector<float> outputItemAmounts;
  float seconds = 0;

 private:
  std::vector<double> PerSecond(const std::vector<float>& amounts) const;
};

}  // namespace game
