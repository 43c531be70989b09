// The reference serializer's side of the record-file tests: classes of the game's names, members
// and library, and the same table of cases as tests/records/PeerCases.cpp.
//   mono Vornix.exe write KIND DIR   writes DIR/mono-KIND-CASE.bin for every case
//   mono Vornix.exe read KIND DIR    reads DIR/ours-KIND-CASE.bin and compares every field
//   mono Vornix.exe bench N          writes and reads the full profile N times in memory
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using Assets.Infrastructure.SettingsSystem;

public enum GameModeId { Normal = 0, NewGamePlus = 1, Hardcore = 2, TrueGamer = 3 }

namespace Assets.Infrastructure.SettingsSystem {
[Serializable]
public class SettingsData {
    public bool MusicEnabled = true;
    public bool SoundsEnabled = true;
    public GameModeId GameMode = GameModeId.Normal;
}
}

[Serializable]
public class CarData {
    public int CarModel = 1;
    public int DecalModel = 0;
    public float[] Color = { 255f, 255f, 255f };
    public float[] DecalColor = { 255f, 255f, 255f };
}

[Serializable]
public class UnlockedLevel {
    public GameModeId GameMode;
    public int Level;
    public UnlockedLevel(GameModeId mode, int level) { GameMode = mode; Level = level; }
}

[Serializable]
public class ProfileData {
    public int Money = 0;
    public CarData Car = new CarData();
    public int[] PurchasedCars = { 1 };
    public int[] PurchasedDecals = { };
    public GameModeId[] UnlockedGameModes = { GameModeId.Normal };
    public UnlockedLevel[] UnlockedLevels = {
        new UnlockedLevel(GameModeId.Normal, 1), new UnlockedLevel(GameModeId.NewGamePlus, 0),
        new UnlockedLevel(GameModeId.Hardcore, 0), new UnlockedLevel(GameModeId.TrueGamer, 0) };
    public string[] ClaimedAchievements = { };
    public bool ShieldPurchased = false;
}

[Serializable]
public class EnemyDataRecord {
    public string CarModelId;
    public float SpawnTime;
    public int Lane;
    public float Speed;
    public float[] Color;
}

[Serializable]
public class LevelData {
    public string LevelName;
    public int NoOfLanes;
    public float WorldSpeed;
    public EnemyDataRecord[] Enemies;
}

static class Cases {
    public static Dictionary<string, object> Settings() {
        var d = new Dictionary<string, object>();
        d["defaults"] = new SettingsData();
        d["changed"] = new SettingsData { MusicEnabled = false, SoundsEnabled = true, GameMode = GameModeId.Hardcore };
        d["silent"] = new SettingsData { MusicEnabled = false, SoundsEnabled = false, GameMode = GameModeId.TrueGamer };
        return d;
    }

    public static Dictionary<string, object> Profiles() {
        var d = new Dictionary<string, object>();
        d["defaults"] = new ProfileData();
        var full = new ProfileData();
        full.Money = 123456;
        full.Car = new CarData { CarModel = 3, DecalModel = 2, Color = new float[] { 0.2f, 0.4f, 0.6f }, DecalColor = new float[] { 1f, 0.5f, 0f } };
        full.PurchasedCars = new int[] { 1, 3, 5, 8 };
        full.PurchasedDecals = new int[] { 2, 4 };
        full.UnlockedGameModes = new GameModeId[] { GameModeId.Normal, GameModeId.NewGamePlus, GameModeId.Hardcore };
        full.UnlockedLevels = new UnlockedLevel[] {
            new UnlockedLevel(GameModeId.Normal, 30), new UnlockedLevel(GameModeId.NewGamePlus, 30),
            new UnlockedLevel(GameModeId.Hardcore, 7), new UnlockedLevel(GameModeId.TrueGamer, 0) };
        full.ClaimedAchievements = new string[] { "FirstLevel", "Millionaire", "FirstLevel", "FirstLevel", "Speedster", "Millionaire" };
        full.ShieldPurchased = true;
        d["full"] = full;
        var nulls = new ProfileData();
        nulls.Money = -5;
        nulls.UnlockedLevels = new UnlockedLevel[] {
            null, new UnlockedLevel(GameModeId.Normal, 4), null, null, null,
            new UnlockedLevel(GameModeId.TrueGamer, 2), null, null };
        var claimed = new string[300];
        claimed[0] = "Crash"; claimed[1] = "Crash"; claimed[5] = "Bomb"; claimed[299] = "Crash";
        nulls.ClaimedAchievements = claimed;
        nulls.UnlockedGameModes = new GameModeId[] { };
        d["nulls"] = nulls;
        return d;
    }

    public static Dictionary<string, object> Levels() {
        var d = new Dictionary<string, object>();
        d["empty"] = new LevelData { LevelName = "Empty road", NoOfLanes = 2, WorldSpeed = 3.5f, Enemies = new EnemyDataRecord[] { } };
        d["several"] = new LevelData {
            LevelName = "backupLevel", NoOfLanes = 4, WorldSpeed = 7.25f,
            Enemies = new EnemyDataRecord[] {
                new EnemyDataRecord { CarModelId = "Sedan", SpawnTime = 1.5f, Lane = 0, Speed = 2f, Color = new float[] { 1f, 0f, 0f } },
                new EnemyDataRecord { CarModelId = "Truck", SpawnTime = 1.5f, Lane = 3, Speed = 1.25f, Color = new float[] { 0.2f, 0.4f, 0.6f } },
                new EnemyDataRecord { CarModelId = "Sedan", SpawnTime = 0.5f, Lane = 2, Speed = 3f, Color = new float[] { 0f, 1f, 0f } },
                new EnemyDataRecord { CarModelId = "Sedan", SpawnTime = 9f, Lane = 1, Speed = 2.5f, Color = new float[] { 0.1f, 0.1f, 0.1f } },
                new EnemyDataRecord { CarModelId = "Van \u00e9", SpawnTime = 12.75f, Lane = 1, Speed = 4f, Color = new float[] { 1f, 1f, 1f } } } };
        return d;
    }

    // A backup the level editor loads: its cars name the game's templates.
    public static Dictionary<string, object> EditorLevels() {
        var d = new Dictionary<string, object>();
        d["backup"] = new LevelData {
            LevelName = "New Level", NoOfLanes = 4, WorldSpeed = 6.5f,
            Enemies = new EnemyDataRecord[] {
                new EnemyDataRecord { CarModelId = "truck2", SpawnTime = 3.25f, Lane = 3, Speed = 3.5f, Color = new float[] { 0f, 0.4f, 1f } },
                new EnemyDataRecord { CarModelId = "enemy5", SpawnTime = 1.5f, Lane = 0, Speed = 7f, Color = new float[] { 1f, 0f, 0.25f } },
                new EnemyDataRecord { CarModelId = "enemy1", SpawnTime = 1.5f, Lane = 2, Speed = 6.1f, Color = new float[] { 0.5f, 1f, 0f } } } };
        return d;
    }

    public static Dictionary<string, object> Of(string kind) {
        if (kind == "editor") return EditorLevels();
        if (kind == "settings") return Settings();
        if (kind == "profile") return Profiles();
        if (kind == "level") return Levels();
        throw new ArgumentException("unknown kind " + kind);
    }
}

static class Compare {
    static List<string> problems;

    static void Check(string what, object a, object b) {
        if (!Equals(a, b)) problems.Add(what + ": expected " + Show(a) + ", read " + Show(b));
    }

    static string Show(object o) { return o == null ? "null" : o.ToString(); }

    static void Array<T>(string what, T[] a, T[] b) {
        if (a == null || b == null) { Check(what, a == null, b == null); return; }
        Check(what + ".Length", a.Length, b.Length);
        for (int i = 0; i < Math.Min(a.Length, b.Length); ++i) Check(what + "[" + i + "]", a[i], b[i]);
    }

    public static List<string> Objects(object expected, object read) {
        problems = new List<string>();
        if (read == null || expected.GetType() != read.GetType()) {
            problems.Add("expected a " + expected.GetType().Name + ", read " + (read == null ? "null" : read.GetType().Name));
            return problems;
        }
        if (expected is SettingsData) {
            var a = (SettingsData)expected; var b = (SettingsData)read;
            Check("MusicEnabled", a.MusicEnabled, b.MusicEnabled);
            Check("SoundsEnabled", a.SoundsEnabled, b.SoundsEnabled);
            Check("GameMode", a.GameMode, b.GameMode);
        } else if (expected is ProfileData) {
            var a = (ProfileData)expected; var b = (ProfileData)read;
            Check("Money", a.Money, b.Money);
            Check("Car.CarModel", a.Car.CarModel, b.Car.CarModel);
            Check("Car.DecalModel", a.Car.DecalModel, b.Car.DecalModel);
            Array("Car.Color", a.Car.Color, b.Car.Color);
            Array("Car.DecalColor", a.Car.DecalColor, b.Car.DecalColor);
            Array("PurchasedCars", a.PurchasedCars, b.PurchasedCars);
            Array("PurchasedDecals", a.PurchasedDecals, b.PurchasedDecals);
            Array("UnlockedGameModes", a.UnlockedGameModes, b.UnlockedGameModes);
            Check("UnlockedLevels.Length", a.UnlockedLevels.Length, b.UnlockedLevels.Length);
            for (int i = 0; i < Math.Min(a.UnlockedLevels.Length, b.UnlockedLevels.Length); ++i) {
                var x = a.UnlockedLevels[i]; var y = b.UnlockedLevels[i];
                if (x == null || y == null) { Check("UnlockedLevels[" + i + "] is null", x == null, y == null); continue; }
                Check("UnlockedLevels[" + i + "].GameMode", x.GameMode, y.GameMode);
                Check("UnlockedLevels[" + i + "].Level", x.Level, y.Level);
            }
            Array("ClaimedAchievements", a.ClaimedAchievements, b.ClaimedAchievements);
            Check("ShieldPurchased", a.ShieldPurchased, b.ShieldPurchased);
        } else {
            var a = (LevelData)expected; var b = (LevelData)read;
            Check("LevelName", a.LevelName, b.LevelName);
            Check("NoOfLanes", a.NoOfLanes, b.NoOfLanes);
            Check("WorldSpeed", a.WorldSpeed, b.WorldSpeed);
            Check("Enemies.Length", a.Enemies.Length, b.Enemies.Length);
            for (int i = 0; i < Math.Min(a.Enemies.Length, b.Enemies.Length); ++i) {
                var x = a.Enemies[i]; var y = b.Enemies[i];
                Check("Enemies[" + i + "].CarModelId", x.CarModelId, y.CarModelId);
                Check("Enemies[" + i + "].SpawnTime", x.SpawnTime, y.SpawnTime);
                Check("Enemies[" + i + "].Lane", x.Lane, y.Lane);
                Check("Enemies[" + i + "].Speed", x.Speed, y.Speed);
                Array("Enemies[" + i + "].Color", x.Color, y.Color);
            }
        }
        return problems;
    }
}

static class Program {
    static int Main(string[] args) {
        if (args.Length == 3 && args[0] == "write") {
            foreach (var c in Cases.Of(args[1])) {
                using (var f = File.Create(Path.Combine(args[2], "mono-" + args[1] + "-" + c.Key + ".bin")))
                    new BinaryFormatter().Serialize(f, c.Value);
            }
            return 0;
        }
        if (args.Length == 3 && args[0] == "read") {
            int failures = 0;
            foreach (var c in Cases.Of(args[1])) {
                object read;
                try {
                    using (var f = File.OpenRead(Path.Combine(args[2], "ours-" + args[1] + "-" + c.Key + ".bin")))
                        read = new BinaryFormatter().Deserialize(f);
                } catch (Exception e) {
                    Console.WriteLine(args[1] + " " + c.Key + ": cannot read: " + e.Message);
                    ++failures;
                    continue;
                }
                foreach (var p in Compare.Objects(c.Value, read)) {
                    Console.WriteLine(args[1] + " " + c.Key + ": " + p);
                    ++failures;
                }
            }
            return failures == 0 ? 0 : 1;
        }
        if (args.Length == 2 && args[0] == "bench") {
            int n = int.Parse(args[1]);
            var profile = Cases.Profiles()["full"];
            var formatter = new BinaryFormatter();
            var ms = new MemoryStream();
            for (int i = 0; i < 200; ++i) { ms.SetLength(0); formatter.Serialize(ms, profile); ms.Position = 0; formatter.Deserialize(ms); }
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < n; ++i) { ms.SetLength(0); formatter.Serialize(ms, profile); ms.Position = 0; formatter.Deserialize(ms); }
            watch.Stop();
            Console.WriteLine((watch.Elapsed.TotalMilliseconds * 1e6 / n).ToString("R", System.Globalization.CultureInfo.InvariantCulture));
            return 0;
        }
        Console.Error.WriteLine("usage: Vornix.exe write|read KIND DIR | bench N");
        return 2;
    }
}
