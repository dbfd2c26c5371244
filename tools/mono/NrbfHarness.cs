// Interop harness for the save file's two layers, run against Mono's own
// BinaryFormatter and GZipStream (the reference implementations).
//
//   mono NrbfHarness.exe write-sample FILE      sample graph -> gzip file
//   mono NrbfHarness.exe write-sample-raw FILE  the same, without gzip
//   mono NrbfHarness.exe write-growth FILE      containers of many sizes -> gzip file
//   mono NrbfHarness.exe check FILE             read FILE, compare with the sample
//   mono NrbfHarness.exe dump FILE              read FILE, print canonical JSON
//   mono NrbfHarness.exe bench FILE REPEATS     time the large graph both ways
//   mono NrbfHarness.exe write-bench FILE       the large graph -> gzip file
//   mono NrbfHarness.exe check-bench FILE       read FILE, compare with the large graph
//   mono NrbfHarness.exe write-game FILE        a game state (GameState.cs) -> save file
//   mono NrbfHarness.exe dump-game FILE         read a save file, print canonical JSON
//   mono NrbfHarness.exe check-game FILE        read a save file, check its shared objects
//   mono NrbfHarness.exe bench-game FILE REPEATS  time writing and reading the graph of a save file
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.IO.Compression;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class Item {
  public int id;
  public string label;
  public Sample owner;  // points back at the root: a cycle
}

[Serializable]
public class Link {
  public int tag;
  public Link next;  // two links pointing at each other: a second cycle
}

[Serializable]
public class Sample {
  public double stars;
  public int count;
  public long ticks;
  public float ratio;
  public bool flag;
  public string name;
  public string missingName;
  public List<int> numbers;
  public List<Item> items;
  public Item shared;
  public Dictionary<int, Item> byId;
  public Dictionary<int, double> amounts;
  public Dictionary<int, double> noAmounts;
  public Dictionary<ValueTuple<int, int>, int> tileIds;
  public Dictionary<ValueTuple<int, int>, ValueTuple<ValueTuple<int, int>, int>> tiles;
  public HashSet<int> nodes;
  public HashSet<int> noNodes;
  public HashSet<int> clearedNodes;
  public List<ValueTuple<int, double>> pairs;
  public List<ValueTuple<int, Item, double>> triples;
  public ValueTuple<int, int> pos;
  public List<Item> emptyItems;
  public List<int> missingList;
  public Link loop;
}

// One tile of the benchmark's factories: shaped like the save's per-tile
// records (a class object with a few numbers and small lists).
[Serializable]
public class BenchTile {
  public List<ValueTuple<int, int>> dependors;
  public List<ValueTuple<int, int>> dependencies;
  public int buildingId;
  public bool resolved;
  public ValueTuple<int, int> pos;
  public int factoryId;
  public int splits;
}

[Serializable]
public class BenchFactory {
  public int id;
  public string factoryName;
  public Dictionary<ValueTuple<int, int>, BenchTile> allLinks;
  public List<BenchTile> heads;
  public Dictionary<ValueTuple<int, int>, ValueTuple<ValueTuple<int, int>, int>> tiles;
  public double power;
}

[Serializable]
public class BenchSave {
  public double contractStars;
  public Dictionary<int, BenchFactory> factories;
}

// Containers filled by Add from empty, at sizes around their growth steps:
// shows the capacities and bucket counts the reference writes.
[Serializable]
public class Growth {
  public List<int> sizes = new List<int>();
  public List<Dictionary<int, int>> dictionaries = new List<Dictionary<int, int>>();
  public List<HashSet<int>> sets = new List<HashSet<int>>();
  public List<List<int>> lists = new List<List<int>>();
}

public static class Harness {
  public static Growth BuildGrowth() {
    var g = new Growth();
    foreach (int n in new[] { 1, 2, 3, 4, 5, 7, 8, 9, 17, 18, 100, 1000, 4096, 5000 }) {
      g.sizes.Add(n);
      var d = new Dictionary<int, int>(); var s = new HashSet<int>(); var l = new List<int>();
      for (int i = 0; i < n; i++) { d.Add(i, i); s.Add(i); l.Add(i); }
      g.dictionaries.Add(d); g.sets.Add(s); g.lists.Add(l);
    }
    return g;
  }

  public static Sample BuildSample() {
    var s = new Sample();
    s.stars = 12345.678901234;
    s.count = -42;
    s.ticks = 638000000000000000L;
    s.ratio = 0.15f;
    s.flag = true;
    s.name = "Fabrik \u00e9\u4e2d";
    s.missingName = null;
    s.numbers = new List<int> { 3, 1, 4, 1, 5 };
    var a = new Item { id = 7, label = "first", owner = s };
    var b = new Item { id = 9, label = "first", owner = null };
    s.items = new List<Item> { a, b, null, a };
    s.shared = a;
    s.byId = new Dictionary<int, Item> { { 7, a }, { 9, b } };
    s.amounts = new Dictionary<int, double> { { 1, 2.5 }, { 2, -0.125 }, { 300, 1e300 } };
    s.noAmounts = new Dictionary<int, double>();
    s.tileIds = new Dictionary<ValueTuple<int, int>, int> { { (0, 0), 5 }, { (63, 12), 6 } };
    s.tiles = new Dictionary<ValueTuple<int, int>, ValueTuple<ValueTuple<int, int>, int>> {
      { (1, 2), ((1, 2), 3) }, { (4, 5), ((-1, -1), 0) } };
    s.nodes = new HashSet<int> { 10, 20, 30 };
    s.noNodes = new HashSet<int>();
    s.clearedNodes = new HashSet<int> { 1 };
    s.clearedNodes.Clear();
    s.pairs = new List<ValueTuple<int, double>> { (1, 0.5), (2, 1.5) };
    s.triples = new List<ValueTuple<int, Item, double>> { (1, a, 2.0), (2, null, 3.0) };
    s.pos = (31, 32);
    s.emptyItems = new List<Item>();
    s.missingList = null;
    var l1 = new Link { tag = 1 };
    var l2 = new Link { tag = 2, next = l1 };
    l1.next = l2;
    s.loop = l1;
    return s;
  }

  public static BenchSave BuildBench() {
    var save = new BenchSave { contractStars = 1e9, factories = new Dictionary<int, BenchFactory>() };
    for (int f = 0; f < 10; f++) {
      var factory = new BenchFactory {
        id = f, factoryName = "Factory " + f, power = 1000.5,
        allLinks = new Dictionary<ValueTuple<int, int>, BenchTile>(),
        heads = new List<BenchTile>(),
        tiles = new Dictionary<ValueTuple<int, int>, ValueTuple<ValueTuple<int, int>, int>>()
      };
      for (int x = 0; x < 64; x++)
        for (int y = 0; y < 64; y++) {
          // Most tiles have no links (their lists share .NET's empty array);
          // one in 32 has a neighbour each way.
          bool linked = (x * 64 + y) % 32 == 0;
          var tile = new BenchTile {
            dependors = linked ? new List<ValueTuple<int, int>> { (x, y + 1) } : new List<ValueTuple<int, int>>(),
            dependencies = linked ? new List<ValueTuple<int, int>> { (x, y - 1) } : new List<ValueTuple<int, int>>(),
            buildingId = (x * 64 + y) % 17, resolved = (x + y) % 2 == 0, pos = (x, y), factoryId = f, splits = 1
          };
          factory.allLinks[(x, y)] = tile;
          if (y == 0) factory.heads.Add(tile);
          factory.tiles[(x, y)] = ((x, y), tile.buildingId);
        }
      save.factories[f] = factory;
    }
    return save;
  }

  // Compares a read ten-factory save with BuildBench, tile by tile; null
  // when equal, else the first difference.
  static string CompareBench(BenchSave got, BenchSave want) {
    if (got == null || got.factories == null) return "no factories";
    if (got.contractStars != want.contractStars) return "contractStars";
    if (got.factories.Count != want.factories.Count) return "factory count";
    foreach (var entry in want.factories) {
      BenchFactory g, w = entry.Value;
      if (!got.factories.TryGetValue(entry.Key, out g)) return "factory " + entry.Key + " missing";
      string at = "factory " + entry.Key + ": ";
      if (g.id != w.id || g.factoryName != w.factoryName || g.power != w.power) return at + "fields";
      if (g.allLinks.Count != w.allLinks.Count || g.tiles.Count != w.tiles.Count || g.heads.Count != w.heads.Count)
        return at + "counts";
      foreach (var link in w.allLinks) {
        BenchTile a, b = link.Value;
        if (!g.allLinks.TryGetValue(link.Key, out a)) return at + "tile " + link.Key + " missing";
        if (a.buildingId != b.buildingId || a.resolved != b.resolved || !a.pos.Equals(b.pos) ||
            a.factoryId != b.factoryId || a.splits != b.splits || a.dependors.Count != b.dependors.Count ||
            a.dependencies.Count != b.dependencies.Count)
          return at + "tile " + link.Key;
        for (int i = 0; i < b.dependors.Count; i++)
          if (!a.dependors[i].Equals(b.dependors[i]) || !a.dependencies[i].Equals(b.dependencies[i])) return at + "links of " + link.Key;
        if (!g.tiles[link.Key].Equals(w.tiles[link.Key])) return at + "tile record " + link.Key;
      }
      for (int i = 0; i < w.heads.Count; i++)
        if (!ReferenceEquals(g.heads[i], g.allLinks[w.heads[i].pos])) return at + "head " + i + " is not the tile itself";
    }
    return null;
  }

  public static byte[] Serialize(object graph, bool gzip) {
    var memory = new MemoryStream();
    if (gzip) {
      using (var zip = new GZipStream(memory, CompressionMode.Compress, true))
        new BinaryFormatter().Serialize(zip, graph);
    } else {
      new BinaryFormatter().Serialize(memory, graph);
    }
    return memory.ToArray();
  }

  static object Deserialize(byte[] bytes) {
    using (var zip = new GZipStream(new MemoryStream(bytes), CompressionMode.Decompress))
      return new BinaryFormatter().Deserialize(zip);
  }

  // ---- canonical JSON: fields in declaration order, shared objects marked ----
  static Dictionary<object, int> seen;
  // Floating values by their exact bits, so both sides print them alike.
  static string Num(double d) { return "\"d:" + BitConverter.DoubleToInt64Bits(d).ToString("x16") + "\""; }
  static string Str(string s) {
    if (s == null) return "null";
    var b = new StringBuilder("\"");
    foreach (char c in s) {
      if (c == '"' || c == '\\') b.Append('\\').Append(c);
      else if (c < 0x20 || c > 0x7e) b.AppendFormat("\\u{0:x4}", (int)c);
      else b.Append(c);
    }
    return b.Append('"').ToString();
  }
  static string Ref(object o, out bool first) {
    first = false;
    if (seen.ContainsKey(o)) return "{\"$ref\":" + seen[o] + "}";
    seen[o] = seen.Count;
    first = true;
    return "\"$id\":" + seen[o];
  }
  static string J(Item i) {
    if (i == null) return "null";
    bool first; string r = Ref(i, out first);
    if (!first) return r;
    return "{" + r + ",\"id\":" + i.id + ",\"label\":" + Str(i.label) + ",\"owner\":" + J(i.owner) + "}";
  }
  static string J(Link l) {
    if (l == null) return "null";
    bool first; string r = Ref(l, out first);
    if (!first) return r;
    return "{" + r + ",\"tag\":" + l.tag + ",\"next\":" + J(l.next) + "}";
  }
  static string J<T>(List<T> list, Func<T, string> f) {
    if (list == null) return "null";
    var parts = new List<string>();
    foreach (var x in list) parts.Add(f(x));
    return "[" + string.Join(",", parts) + "]";
  }
  static string J(HashSet<int> set) {
    if (set == null) return "null";
    var sorted = new List<int>(set); sorted.Sort();
    return J(sorted, x => x.ToString());
  }
  static string P((int, int) p) { return "[" + p.Item1 + "," + p.Item2 + "]"; }
  static string J<K, V>(Dictionary<K, V> d, Func<K, string> k, Func<V, string> v) {
    if (d == null) return "null";
    var parts = new List<string>();
    foreach (var e in d) parts.Add("[" + k(e.Key) + "," + v(e.Value) + "]");
    return "[" + string.Join(",", parts) + "]";
  }
  public static string J(Sample s) {
    if (s == null) return "null";
    bool first; string r = Ref(s, out first);
    if (!first) return r;
    var o = new StringBuilder("{" + r);
    o.Append(",\"stars\":" + Num(s.stars));
    o.Append(",\"count\":" + s.count);
    o.Append(",\"ticks\":" + s.ticks);
    o.Append(",\"ratio\":" + Num(s.ratio));
    o.Append(",\"flag\":" + (s.flag ? "true" : "false"));
    o.Append(",\"name\":" + Str(s.name));
    o.Append(",\"missingName\":" + Str(s.missingName));
    o.Append(",\"numbers\":" + J(s.numbers, x => x.ToString()));
    o.Append(",\"items\":" + J(s.items, J));
    o.Append(",\"shared\":" + J(s.shared));
    o.Append(",\"byId\":" + J(s.byId, k => k.ToString(), J));
    o.Append(",\"amounts\":" + J(s.amounts, k => k.ToString(), Num));
    o.Append(",\"noAmounts\":" + J(s.noAmounts, k => k.ToString(), Num));
    o.Append(",\"tileIds\":" + J(s.tileIds, P, v => v.ToString()));
    o.Append(",\"tiles\":" + J(s.tiles, P, v => "[" + P(v.Item1) + "," + v.Item2 + "]"));
    o.Append(",\"nodes\":" + J(s.nodes));
    o.Append(",\"noNodes\":" + J(s.noNodes));
    o.Append(",\"clearedNodes\":" + J(s.clearedNodes));
    o.Append(",\"pairs\":" + J(s.pairs, p => "[" + p.Item1 + "," + Num(p.Item2) + "]"));
    o.Append(",\"triples\":" + J(s.triples, t => "[" + t.Item1 + "," + J(t.Item2) + "," + Num(t.Item3) + "]"));
    o.Append(",\"pos\":" + P(s.pos));
    o.Append(",\"emptyItems\":" + J(s.emptyItems, J));
    o.Append(",\"missingList\":" + J(s.missingList, x => x.ToString()));
    o.Append(",\"loop\":" + J(s.loop));
    return o.Append("}").ToString();
  }
  public static string Canonical(Sample s) {
    seen = new Dictionary<object, int>(new IdentityComparer());
    return J(s);
  }
  class IdentityComparer : IEqualityComparer<object> {
    public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
    public int GetHashCode(object o) { return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(o); }
  }

  static double MedianMs(List<double> xs) { xs.Sort(); return xs[xs.Count / 2]; }

  public static int Main(string[] args) {
    if (args.Length < 2) { Console.Error.WriteLine("usage: write-sample|write-sample-raw|check|dump|bench FILE"); return 2; }
    string mode = args[0], file = args[1];
    try {
      switch (mode) {
        case "write-sample": File.WriteAllBytes(file, Serialize(BuildSample(), true)); return 0;
        case "write-bench": File.WriteAllBytes(file, Serialize(BuildBench(), true)); return 0;
        case "write-growth": File.WriteAllBytes(file, Serialize(BuildGrowth(), true)); return 0;
        case "write-sample-raw": File.WriteAllBytes(file, Serialize(BuildSample(), false)); return 0;
        case "dump": {
          var root = Deserialize(File.ReadAllBytes(file)) as Sample;
          Console.WriteLine(Canonical(root));
          return 0;
        }
        case "check": {
          var root = Deserialize(File.ReadAllBytes(file)) as Sample;
          if (root == null) { Console.WriteLine("root is not a Sample"); return 1; }
          string got = Canonical(root), want = Canonical(BuildSample());
          // Identity, not just equal values: the shared item and the cycles.
          bool shared = root.items != null && root.items.Count == 4 && ReferenceEquals(root.items[0], root.shared)
              && ReferenceEquals(root.items[3], root.shared) && ReferenceEquals(root.byId[7], root.shared)
              && ReferenceEquals(root.triples[0].Item2, root.shared) && ReferenceEquals(root.shared.owner, root)
              && ReferenceEquals(root.loop.next.next, root.loop);
          if (got != want || !shared) {
            Console.WriteLine("MISMATCH shared=" + shared);
            Console.WriteLine("want " + want);
            Console.WriteLine("got  " + got);
            return 1;
          }
          Console.WriteLine("ok");
          return 0;
        }
        case "write-game": File.WriteAllBytes(file, Serialize(GameState.Build(), true)); return 0;
        case "dump-game": Console.WriteLine(GameState.Canonical(GameState.Read(File.ReadAllBytes(file)))); return 0;
        case "check-game": {
          string problem = GameState.CheckShared(GameState.Read(File.ReadAllBytes(file)));
          Console.WriteLine(problem ?? "ok");
          return problem == null ? 0 : 1;
        }
        case "bench-game": {
          // The very graph of FILE, written and read back as the game would.
          int repeats = args.Length > 2 ? int.Parse(args[2]) : 5;
          var save = GameState.Read(File.ReadAllBytes(file));
          var write = new List<double>(); var read = new List<double>();
          byte[] bytes = null; long raw = Serialize(save, false).Length;
          for (int i = 0; i < repeats; i++) {
            var sw = Stopwatch.StartNew(); bytes = Serialize(save, true); write.Add(sw.Elapsed.TotalMilliseconds);
            sw = Stopwatch.StartNew(); var back = GameState.Read(bytes); read.Add(sw.Elapsed.TotalMilliseconds);
            if (back.factories.Count != save.factories.Count) return 1;
          }
          Console.WriteLine("{\"records_bytes\":" + raw + ",\"gzip_bytes\":" + bytes.Length +
                            ",\"write_ms\":" + MedianMs(write).ToString("F1", CultureInfo.InvariantCulture) +
                            ",\"read_ms\":" + MedianMs(read).ToString("F1", CultureInfo.InvariantCulture) + "}");
          return 0;
        }
        case "check-bench": {
          string difference = CompareBench(Deserialize(File.ReadAllBytes(file)) as BenchSave, BuildBench());
          Console.WriteLine(difference ?? "ok");
          return difference == null ? 0 : 1;
        }
        case "bench": {
          int repeats = args.Length > 2 ? int.Parse(args[2]) : 5;
          var save = BuildBench();
          var write = new List<double>(); var read = new List<double>();
          byte[] bytes = null; long raw = Serialize(save, false).Length;
          for (int i = 0; i < repeats; i++) {
            var sw = Stopwatch.StartNew(); bytes = Serialize(save, true); write.Add(sw.Elapsed.TotalMilliseconds);
            sw = Stopwatch.StartNew(); var back = (BenchSave)Deserialize(bytes); read.Add(sw.Elapsed.TotalMilliseconds);
            if (back.factories.Count != 10) return 1;
          }
          File.WriteAllBytes(file, bytes);
          Console.WriteLine("{\"records_bytes\":" + raw + ",\"gzip_bytes\":" + bytes.Length +
                            ",\"write_ms\":" + MedianMs(write).ToString("F1", CultureInfo.InvariantCulture) +
                            ",\"read_ms\":" + MedianMs(read).ToString("F1", CultureInfo.InvariantCulture) + "}");
          return 0;
        }
      }
    } catch (Exception e) {
      Console.WriteLine("error: " + e.GetType().Name + ": " + e.Message);
      return 1;
    }
    Console.Error.WriteLine("unknown mode " + mode);
    return 2;
  }
}
