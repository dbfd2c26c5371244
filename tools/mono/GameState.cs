// The game's save classes, declared with the members, order and types of
// the save file, so Mono's own BinaryFormatter reads and writes real saves.
// A binder maps the names our game records (library "Quillspark") to these
// classes. Built together with NrbfHarness.cs.
using System;
using System.Collections.Generic;
using System.IO;
using System.IO.Compression;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class SavedData {
  public double contractStars;
  public Inventory warehouseInventory;
  public Dictionary<int, FactoryData> factories;
  public int lastOpenFactory;
  public List<ContractData> contractData;
  public double allContractCompletionBonus;
  public double contractValueCompleted;
  public long completedContracts;
  public int powerUpgradesBought;
  public int factoriesBought;
  public int activeSlotsBought;
  public bool canCloudSave;
  public string userId;
  public long logins;
  public long logOutTime;
  public HashSet<int> unlockedTechNodes;
}

[Serializable]
public class Inventory {
  public Dictionary<int, double> items = new Dictionary<int, double>();
}

[Serializable]
public class FactoryData {
  public string iconPath;
  public int id;
  public bool isActiveFactory;
  public BuildingData buildingData;
  public Inventory inventory;
  public string factoryName;
  public UpdateData updateData;
  public double power;
}

[Serializable]
public class BuildingData {
  public Dictionary<ValueTuple<int, int>, ValueTuple<ValueTuple<int, int>, int>> tiles =
      new Dictionary<ValueTuple<int, int>, ValueTuple<ValueTuple<int, int>, int>>();
}

[Serializable]
public class UpdateData {
  public Dictionary<ValueTuple<int, int>, ChainTracker> allLinks = new Dictionary<ValueTuple<int, int>, ChainTracker>();
  public FactoryChainData offlineVariables;
  public List<ChainTracker> heads = new List<ChainTracker>();
  public List<ChainTracker> tails = new List<ChainTracker>();
  public List<ChainTracker> allActiveLinks = new List<ChainTracker>();
  public bool hasChanged;
  public int factoryId;
}

[Serializable]
public class FactoryChainData {
  public List<ValueTuple<int, Inventory, double>> inputsToOutputs = new List<ValueTuple<int, Inventory, double>>();
  public Inventory pooledInputs = new Inventory();
  public UpdateData data;
}

[Serializable]
public class ChainTracker {
  public List<ValueTuple<int, int>> dependors = new List<ValueTuple<int, int>>();
  public List<ValueTuple<int, int>> dependencies = new List<ValueTuple<int, int>>();
  public BuildingFunctionSaveData data;
  public bool resolved;
  public bool changed;
  public ValueTuple<int, int> pos;
  public int factoryId;
  public int splits;
}

[Serializable]
public class BuildingFunctionSaveData {
  public int buildingId;
  public int saveId;
  public List<ValueTuple<int, int>> inputTiles = new List<ValueTuple<int, int>>();
  public List<int> powerForInputs = new List<int>();
  public ValueTuple<int, int> outputTile;
  public int powerForOutput;
  public ValueTuple<int, int> linkPos;
}

[Serializable]
public class ContractData {
  public List<ValueTuple<int, double>> requiredItems = new List<ValueTuple<int, double>>();
  public double reward;
  public double value;
  public bool completed;
}

// Our game records its classes under the library "Quillspark"; the
// containers name them inside their own type names.
public class GameBinder : SerializationBinder {
  const string Ours = "Quillspark, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  public override Type BindToType(string assemblyName, string typeName) {
    string here = typeof(SavedData).Assembly.FullName;
    if (assemblyName.StartsWith("Quillspark,")) return typeof(SavedData).Assembly.GetType(typeName.Replace(Ours, here));
    if (typeName.Contains(Ours)) return Type.GetType(typeName.Replace(Ours, here) + ", " + assemblyName);
    return null;
  }
}

public static class GameState {
  public static SavedData Read(byte[] bytes) {
    using (var zip = new GZipStream(new MemoryStream(bytes), CompressionMode.Decompress))
      return (SavedData)new BinaryFormatter { Binder = new GameBinder() }.Deserialize(zip);
  }

  static Inventory Inv(params double[] idAmount) {
    var inv = new Inventory();
    for (int i = 0; i + 1 < idAmount.Length; i += 2) inv.items[(int)idAmount[i]] = idAmount[i + 1];
    return inv;
  }

  // Two factories of 16 x 16 nodes: on every fourth row a spawner feeds a
  // belt line into a warehouse, and a crafter takes two inputs.
  static FactoryData Factory(int id) {
    var f = new FactoryData {
      iconPath = "Icons/Gear" + id, id = id, isActiveFactory = true, factoryName = "Works " + id,
      buildingData = new BuildingData(), inventory = Inv(2, 100.5 + id, 5, 0.25), power = 42.5 + id
    };
    var g = new UpdateData { factoryId = id, hasChanged = id == 1 };
    for (int x = 0; x < 16; x++)
      for (int y = 0; y < 16; y++) {
        var n = new ChainTracker { pos = (x, y), factoryId = id, splits = (x + y) % 3, resolved = x % 2 == 0, changed = y % 5 == 0 };
        g.allLinks[(x, y)] = n;
        f.buildingData.tiles[(x, y)] = ((y % 4 == 0 ? 3 : -1, 0), (x * y) % 4);
      }
    for (int y = 0; y < 16; y += 4) {
      var head = g.allLinks[(0, y)];
      head.data = new BuildingFunctionSaveData { buildingId = 2, saveId = 7, outputTile = (1, y), powerForOutput = 1, linkPos = (0, y) };
      g.heads.Add(head); g.allActiveLinks.Add(head);
      for (int x = 1; x < 15; x++) {
        var belt = g.allLinks[(x, y)];
        belt.data = new BuildingFunctionSaveData { buildingId = 3, saveId = -1, outputTile = (-1, -1), powerForOutput = -1, linkPos = (x, y) };
        belt.dependors.Add((x + 1, y)); belt.dependencies.Add((x - 1, y));
        g.allActiveLinks.Add(belt);
      }
      var tail = g.allLinks[(15, y)];
      tail.data = new BuildingFunctionSaveData { buildingId = 6, saveId = -1, outputTile = (-1, -1), powerForOutput = -1, linkPos = (15, y) };
      tail.data.inputTiles.Add((14, y)); tail.data.powerForInputs.Add(1);
      tail.data.inputTiles.Add((14, y + 1)); tail.data.powerForInputs.Add(3);
      g.tails.Add(tail); g.allActiveLinks.Add(tail);
    }
    g.offlineVariables = new FactoryChainData { data = g, pooledInputs = Inv(2, 0.5, 1, 2) };
    g.offlineVariables.inputsToOutputs.Add((7, Inv(2, 0.5), 0.5));
    g.offlineVariables.inputsToOutputs.Add((9, Inv(1, 2, 2, 1.0 / 3), 1.0 / 3));
    f.updateData = g;
    return f;
  }

  public static SavedData Build() {
    var s = new SavedData {
      contractStars = 98765.4321, warehouseInventory = Inv(7, 12.75, 9, 1e-7), lastOpenFactory = 1,
      factories = new Dictionary<int, FactoryData>(), contractData = new List<ContractData>(),
      allContractCompletionBonus = 12.5, contractValueCompleted = 1e6 / 3, completedContracts = 123456789012L,
      powerUpgradesBought = 4, factoriesBought = 1, activeSlotsBought = 2, canCloudSave = true,
      userId = "mono-player", logins = 9, logOutTime = 638700000000000000L, unlockedTechNodes = new HashSet<int> { 5, 2, 11 }
    };
    s.factories[0] = Factory(0);
    s.factories[1] = Factory(1);
    var c = new ContractData { reward = 250, value = 90.5 };
    c.requiredItems.Add((7, 20)); c.requiredItems.Add((9, 2.5));
    s.contractData.Add(c);
    s.contractData.Add(new ContractData { reward = 1, value = 0.5, completed = true });
    return s;
  }

  // Every head, tail and active link must be the node of allLinks itself,
  // and each model must point back at its graph.
  public static string CheckShared(SavedData s) {
    foreach (var f in s.factories.Values) {
      var g = f.updateData;
      if (!ReferenceEquals(g.offlineVariables.data, g)) return "factory " + f.id + ": the model does not point back";
      foreach (var list in new[] { g.heads, g.tails, g.allActiveLinks })
        foreach (var n in list)
          if (!ReferenceEquals(g.allLinks[n.pos], n)) return "factory " + f.id + ": node " + n.pos + " is a copy";
    }
    return null;
  }

  // ---- canonical JSON, as the game's CanonicalJson prints a graph ----
  static Dictionary<object, int> seen;
  class Identity : IEqualityComparer<object> {
    public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
    public int GetHashCode(object o) { return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(o); }
  }
  public static string Canonical(object root) {
    seen = new Dictionary<object, int>(new Identity());
    var b = new StringBuilder();
    Print(b, root);
    return b.ToString();
  }
  static void Str(StringBuilder b, string s) {
    b.Append('"');
    foreach (char c in s) {
      if (c == '"' || c == '\\') b.Append('\\').Append(c);
      else if (c < 0x20 || c > 0x7e) b.AppendFormat("\\u{0:x4}", (int)c);
      else b.Append(c);
    }
    b.Append('"');
  }
  static void Items(StringBuilder b, System.Collections.IEnumerable items) {
    b.Append('[');
    bool first = true;
    foreach (var x in items) { if (!first) b.Append(','); first = false; Print(b, x); }
    b.Append(']');
  }
  static void Print(StringBuilder b, object o) {
    if (o == null) { b.Append("null"); return; }
    Type t = o.GetType();
    if (o is bool) { b.Append((bool)o ? "true" : "false"); return; }
    if (o is int || o is long) { b.Append(Convert.ToInt64(o)); return; }
    if (o is double) { b.Append("\"d:" + BitConverter.DoubleToInt64Bits((double)o).ToString("x16") + "\""); return; }
    if (o is string) { Str(b, (string)o); return; }
    if (o is HashSet<int>) { var sorted = new List<int>((HashSet<int>)o); sorted.Sort(); Items(b, sorted); return; }
    if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(List<>)) { Items(b, (System.Collections.IEnumerable)o); return; }
    if (t.IsGenericType && t.GetGenericTypeDefinition() == typeof(Dictionary<,>)) {
      b.Append('[');
      bool first = true;
      foreach (System.Collections.DictionaryEntry e in (System.Collections.IDictionary)o) {
        if (!first) b.Append(','); first = false;
        b.Append('['); Print(b, e.Key); b.Append(','); Print(b, e.Value); b.Append(']');
      }
      b.Append(']');
      return;
    }
    if (t.IsValueType && t.FullName.StartsWith("System.ValueTuple`")) {
      var items = new List<object>();
      foreach (var f in t.GetFields()) items.Add(f.GetValue(o));
      Items(b, items);
      return;
    }
    int id;
    if (seen.TryGetValue(o, out id)) { b.Append("{\"$ref\":" + id + "}"); return; }
    id = seen.Count;
    seen[o] = id;
    b.Append("{\"$id\":" + id);
    foreach (var f in t.GetFields(BindingFlags.Public | BindingFlags.Instance)) {
      b.Append(','); Str(b, f.Name); b.Append(':'); Print(b, f.GetValue(o));
    }
    b.Append('}');
  }
}
