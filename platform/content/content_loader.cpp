/*
 * Turns named JSON and WAV files into object specs, prototypes and sound clips for one engine. A
 * load opens a LoadSession and reads its root file through SpecReader, which reaches back into
 * Impl, by way of SpecSources, for the templates and clips the file names. Templates known only by
 * a handle wait in the session until readQueued reads them; commit then builds the prototypes and
 * gives them to the library, and only after that are a scene's objects built. The check functions
 * take the same path but stop before commit. Impl keeps committed trees and clips for later loads.
 */
#include "platform/content/content_loader.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "platform/content/spec_builder.h"
#include "platform/content/spec_reader.h"
#include "platform/content/wav_reader.h"
#include "platform/engine/engine.h"
#include "platform/json/json_text.h"

namespace pf {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// File names stay well inside the 255 bytes a folder entry may have, ".json" included.
constexpr std::size_t kLongestName = 200;

// Names of scenes, templates and clips are file names inside their folder, never paths.
// What is wrong with a name, in words, or "" when it is a plain name.
std::string nameProblem(const std::string& name) {
    if (name.empty()) return "a name, not an empty one";
    // Comes before the checks that follow, so a name such as "../a" is reported as a path whatever
    // else is wrong with it.
    if (name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
        return "a plain name: names may not hold paths, not \"" + printable(name) + "\"";
    // System calls end a path at the first NUL, so the file looked at would not be the one the
    // full name spells.
    if (name.find('\0') != std::string::npos) return "a name without NUL characters";
    // Counts bytes, not characters: 200 pass and make 205 with ".json", 201 are refused.
    if (name.size() > kLongestName)
        return "a name of at most " + std::to_string(kLongestName) + " bytes, not " + std::to_string(name.size());
    return {};
}

bool isPlainName(const std::string& name) { return nameProblem(name).empty(); }

// Never throws: a path the system cannot look at is simply not a file here.
bool isFile(const fs::path& path) {
    // The overload taking an error code reports failure by returning false, where the other one
    // would throw filesystem_error.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

[[noreturn]] void refuseName(ContentErrorId id, const std::string& file, const std::string& place,
                             const std::string& name, const std::string& missing) {
    // A fault in the name itself wins over `missing`: for "a/b" the message speaks of paths, not
    // of a file that is not there.
    const std::string problem = nameProblem(name);
    throw ContentError(id, file, place, problem.empty() ? missing : problem);
}

json readJsonFile(const fs::path& path) {
    // Binary, so that the parser's byte offset counts the same bytes as the file and lineColumn
    // finds the right place.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty one sets the fail bit on `text`, not on
    // `in`, so it goes on to the parser as an empty string.
    if (!in && !in.eof()) throw ContentError(ContentErrorId::BadJson, path.string(), "file", "a readable file");
    const std::string s = text.str();
    ParsedJson parsed = parseJsonText(s);
    if (!parsed.ok)
        throw ContentError(ContentErrorId::BadJson, path.string(), lineColumn(s, parsed.byte),
                           "valid JSON (" + parsed.problem + ")");
    // The move is spelled out because a member of a local is not moved implicitly on return;
    // without it the whole document would be copied.
    return std::move(parsed.value);
}

// A template being loaded: its prototype's handle exists from the first mention, so that
// template fields may point at it (even at itself) before it is built.
struct Pending {
    // Goes from Queued to Reading, then to Ready or Refused, and never back within a session.
    // Reading means the template is on the call stack right now, which is how templateTree
    // recognises a cycle.
    enum class State { Queued, Reading, Ready, Refused };
    std::string name;
    State state = State::Queued;
    std::vector<ContentError> problems;  // when refused: said again wherever it is used
    std::unique_ptr<Blueprint> blueprint;
    std::unique_ptr<std::vector<ObjectSpec>> tree;  // one root; kept for instances
};

// Everything one load reads: the templates it needs are built only when all of it is sound.
struct LoadSession {
    // Held by pointer because read() keeps a reference to its entry while nested mentions append
    // more; growing the vector must not move the entries.
    std::vector<std::unique_ptr<Pending>> pending;
    std::vector<std::string> reading;  // templates inside templates, for cycle messages

    Pending* find(const std::string& name) {
        for (auto& p : pending)
            if (p->name == name) return p.get();
        return nullptr;
    }
};

}  // namespace

// The loader's state and the steps of a load. templateTree, blueprintFor and the steps after them
// use `session` without testing it, so they may only run inside withSession.
struct ContentLoader::Impl {
    Engine& engine;
    const Registry& registry;
    fs::path dir;
    // Filled by commit alone, so a tree found here belongs to a template that passed its checks
    // and needs no second read.
    std::map<std::string, std::unique_ptr<std::vector<ObjectSpec>>, std::less<>> trees;  // built templates
    std::map<std::string, const SoundClip*, std::less<>> clips;
    // Points at a local of withSession, and is null between loads.
    LoadSession* session = nullptr;
    std::optional<ContentError> deferred;
    std::set<std::string> unavailable;  // "template:NAME" or "clip:NAME" the game asked for in vain
    SpecSources sources;

    Impl(Engine& e, const Registry& r, fs::path d) : engine(e), registry(r), dir(std::move(d)) {
        // These callbacks hold `this`, so an Impl must stay at one address; the loader keeps it
        // behind a pointer. The return type is written out because a lambda would otherwise deduce
        // a value and copy the tree.
        sources.templateTree = [this](const std::string& n, const std::string& f, const std::string& p)
            -> const ObjectSpec& { return templateTree(n, f, p); };
        sources.blueprint = [this](const std::string& n, const std::string& f, const std::string& p) {
            return blueprintFor(n, f, p);
        };
        sources.clip = [this](const std::string& n, const std::string& f, const std::string& p) {
            return clipFor(n, f, p);
        };
    }

    fs::path templatePath(const std::string& name) const { return dir / "templates" / (name + ".json"); }

    // ---- templates ----

    const ObjectSpec& templateTree(const std::string& name, const std::string& file, const std::string& place) {
        // An instance needs the template's contents at once, so this reads it on the spot,
        // recursively, where blueprintFor only hands out a handle and leaves the reading for
        // later.
        if (auto it = trees.find(name); it != trees.end()) return it->second->front();
        Pending* p = session->find(name);
        if (!p) p = &queue(name, file, place);
        if (p->state == Pending::State::Reading)
            throw ContentError(ContentErrorId::TemplateCycle, file, place,
                               "a template that does not contain itself: " + cycle(name));
        if (p->state == Pending::State::Queued) read(*p);
        // Matters for a template refused earlier in the session; one that fails just now has
        // already thrown out of read().
        refuseAgain(*p);
        return p->tree->front();
    }

    const Blueprint* blueprintFor(const std::string& name, const std::string& file, const std::string& place) {
        if (engine.library.hasBlueprint(name)) return engine.library.blueprint(name);
        // A template still being read is fine here, as only its handle is needed: this is what
        // lets a field name the template it sits in without endless reading.
        Pending* p = session->find(name);
        if (!p) return queue(name, file, place).blueprint.get();
        refuseAgain(*p);
        return p->blueprint.get();
    }

    static void refuseAgain(const Pending& p) {
        if (p.state != Pending::State::Refused) return;
        // A copy, since throwProblems takes a list it may change and the original is needed for
        // the next use.
        std::vector<ContentError> again = p.problems;
        throwProblems(again);
    }

    // Makes the handle without opening the file. The name is checked here, before it becomes part
    // of a path that is read, and the blueprint's root stays unset until commit.
    Pending& queue(const std::string& name, const std::string& file, const std::string& place) {
        if (!isPlainName(name) || !isFile(templatePath(name)))
            refuseName(ContentErrorId::MissingTemplate, file, place, name,
                       "the name of a template, but there is no file templates/" + printable(name) + ".json");
        auto p = std::make_unique<Pending>();
        p->name = name;
        p->blueprint = std::make_unique<Blueprint>();
        p->blueprint->name = name;
        p->blueprint->file = templatePath(name).string();
        session->pending.push_back(std::move(p));
        return *session->pending.back();
    }

    void read(Pending& p) {
        // Set before the file is read, so that a mention of this template further down finds it
        // Reading.
        p.state = Pending::State::Reading;
        session->reading.push_back(p.name);
        try {
            const fs::path path = templatePath(p.name);
            SpecReader reader{registry, sources, path.string(), true};
            p.tree = std::make_unique<std::vector<ObjectSpec>>();
            p.tree->push_back(reader.readTemplate(readJsonFile(path)));
            resolveReferences(*p.tree, TreeKind::Template, nullptr);
        } catch (const ContentError& e) {
            // Restores the reading stack before passing the error on, so later cycle messages do
            // not list a template that is no longer being read.
            session->reading.pop_back();
            p.state = Pending::State::Refused;
            collectProblems(e, p.problems);
            throw;
        }
        session->reading.pop_back();
        p.state = Pending::State::Ready;
    }

    std::string cycle(const std::string& name) const {
        std::string out;
        // Starts at the first mention of the name, leaving out what led there: with x, a, b being
        // read and a named again, the result is "a -> b -> a".
        auto from = std::find(session->reading.begin(), session->reading.end(), name);
        for (auto it = from; it != session->reading.end(); ++it) out += *it + " -> ";
        return out + name;
    }

    // Templates named only by template fields are read after the file that names them.
    void readQueued() {
        // By index, with the size asked again each round: reading a template may queue more, which
        // would invalidate iterators, and those must be read too.
        for (std::size_t i = 0; i < session->pending.size(); ++i)
            if (session->pending[i]->state == Pending::State::Queued) read(*session->pending[i]);
        // Waits until the queue is done, because treeOf sees only templates that are Ready and a
        // chain would break off at one not yet read.
        for (auto& p : session->pending) refuseSelfCopying(*p);
    }

    // ---- templates whose copies copy them again ----

    // The template fields anywhere in a template's tree: the copies a copy of it can make.
    static void copyFields(const ObjectSpec& o, std::vector<const FieldSpec*>& out) {
        for (const ComponentSpec& c : o.components)
            for (const FieldSpec& f : c.fields)
                if (f.blueprint) out.push_back(&f);
        for (const ObjectSpec& child : o.children) copyFields(child, out);
    }

    // Null for a blueprint without a known tree, such as one added by code; the search for a chain
    // ends there.
    const ObjectSpec* treeOf(const std::string& name) const {
        if (auto it = trees.find(name); it != trees.end()) return &it->second->front();
        Pending* p = session->find(name);
        return p && p->state == Pending::State::Ready ? &p->tree->front() : nullptr;
    }

    // A copy of a template that names itself in a template field (a crowd member whose
    // queen's PrefabCrowd is the member again, or a ring of two) makes copies of copies
    // without end: refused, with the chain, at the field that starts it.
    void refuseSelfCopying(const Pending& p) const {
        if (p.state != Pending::State::Ready) return;
        std::vector<const FieldSpec*> first;
        copyFields(p.tree->front(), first);
        // Each field is followed on its own, so that the error carries the file and place of the
        // one that starts the chain.
        for (const FieldSpec* start : first) {
            std::vector<std::string> chain{p.name};
            std::set<std::string> seen;
            if (leadsBack(start->blueprint->name, p.name, chain, seen))
                throw ContentError(ContentErrorId::TemplateCycle, start->file, start->place,
                                   "a template whose copies do not make copies of it again: " + joined(chain));
        }
    }

    // Depth-first search. If a names b in a field and b names a, the chain grows from "a" to "a,
    // b" to "a, b, a" and the goal is met. On success the names stay in `chain` for the message;
    // on failure each call takes its own off again.
    bool leadsBack(const std::string& name, const std::string& goal, std::vector<std::string>& chain,
                   std::set<std::string>& seen) const {
        chain.push_back(name);
        if (name == goal) return true;
        // The goal is tested before this, so `seen` cannot hide it. It stops the search from
        // circling in a ring that does not hold the goal, as in a to b to c to b.
        if (seen.insert(name).second) {
            if (const ObjectSpec* tree = treeOf(name)) {
                std::vector<const FieldSpec*> fields;
                copyFields(*tree, fields);
                for (const FieldSpec* f : fields)
                    if (leadsBack(f->blueprint->name, goal, chain, seen)) return true;
            }
        }
        chain.pop_back();
        return false;
    }

    static std::string joined(const std::vector<std::string>& chain) {
        std::string out;
        for (const std::string& n : chain) out += (out.empty() ? "" : " -> ") + printable(n);
        return out;
    }

    void commit() {
        // Every prototype is built before any is registered, so a failure here adds no template to
        // `trees` or the library. Needs each pending template to have its tree, which readQueued
        // sees to.
        for (auto& p : session->pending) p->blueprint->root = &buildPrototype(engine.world, p->tree->front());
        for (auto& p : session->pending) {
            trees[p->name] = std::move(p->tree);
            // Moving the owner leaves the Blueprint at its address, so handles given out by
            // blueprintFor stay good.
            engine.library.addBlueprint(std::move(p->blueprint));
        }
    }

    // Runs one load: everything it reads is checked first and built only if all is sound.
    template <class F> void withSession(F&& body) {
        if (session) {  // a load inside a load (cannot happen from files): keep the outer one
            body();
            return;
        }
        LoadSession s;
        session = &s;
        try {
            body();
        } catch (...) {
            // Cleared on failure as well, or the next load would take the dead session for an
            // outer one.
            session = nullptr;
            throw;
        }
        session = nullptr;
    }

    // ---- clips ----

    const SoundClip* clipFor(const std::string& name, const std::string& file, const std::string& place) {
        if (auto it = clips.find(name); it != clips.end()) return it->second;
        const fs::path path = dir / "sounds" / (name + ".wav");
        // A sound file on disk comes before a clip of the same name added by code, which is used
        // only when there is no such file.
        if (!isPlainName(name) || !isFile(path)) {
            if (const SoundClip* given = engine.library.clip(name)) return given;  // added by code
            refuseName(ContentErrorId::MissingClip, file, place, name,
                       "the name of a sound clip, but there is no file sounds/" + printable(name) + ".wav");
        }
        const SoundClip& clip = engine.library.addClip(readWav(path, name));
        clips[name] = &clip;
        return &clip;
    }

    // ---- the game asking by name while it runs ----

    template <class F> auto quietly(F&& load) -> decltype(load()) {
        // Needs the written return type: the two returns, a typed pointer and nullptr, would not
        // deduce to one.
        try {
            return load();
        } catch (const ContentError& e) {
            // The first error is kept until takeDeferredError fetches it; others that come in
            // between are dropped.
            if (!deferred) deferred = e;
            return nullptr;
        }
    }
};

ContentLoader::ContentLoader(Engine& engine, const Registry& registry, fs::path contentDir)
    : impl_(std::make_unique<Impl>(engine, registry, std::move(contentDir))) {}

// Defined here because destroying the unique_ptr needs Impl to be a complete type.
ContentLoader::~ContentLoader() = default;

const fs::path& ContentLoader::contentDir() const { return impl_->dir; }
// Only joins the parts; the name is checked where the file is about to be read.
fs::path ContentLoader::scenePath(const std::string& name) const { return impl_->dir / "scenes" / (name + ".json"); }
fs::path ContentLoader::templatePath(const std::string& name) const { return impl_->templatePath(name); }
fs::path ContentLoader::clipPath(const std::string& name) const { return impl_->dir / "sounds" / (name + ".wav"); }

namespace {

std::vector<ObjectSpec> readSceneFile(const fs::path& path, const std::string& name, const Registry& registry,
                                      const SpecSources& sources) {
    if (!isPlainName(name) || !isFile(path))
        refuseName(ContentErrorId::MissingScene, path.string(), "file", name,
                   "a scene file for the scene \"" + printable(name) + "\"");
    SpecReader reader{registry, sources, path.string(), false};
    return reader.readScene(readJsonFile(path));
}

}  // namespace

void ContentLoader::loadScene(const std::string& name) {
    Impl& m = *impl_;
    // Lives outside the session because the objects are built after it ends; by then the library
    // owns the blueprints that the specs point at.
    std::vector<ObjectSpec> roots;
    m.withSession([&] {
        roots = readSceneFile(scenePath(name), name, m.registry, m.sources);
        m.readQueued();
        // Before commit, so that a dangling reference in the scene refuses the load while no
        // prototype has been built.
        resolveReferences(roots, TreeKind::Scene, &m.engine.world);
        m.commit();
    });
    buildScene(m.engine.world, roots);
}

void ContentLoader::checkSceneFile(const fs::path& file) {
    Impl& m = *impl_;
    m.withSession([&] {
        // Local to the body, so the specs are gone before the session that owns the blueprints
        // they point at.
        std::vector<ObjectSpec> roots = readSceneFile(file, file.stem().string(), m.registry, m.sources);
        m.readQueued();
        resolveReferences(roots, TreeKind::Scene, &m.engine.world);
    });
}

const Blueprint& ContentLoader::loadTemplate(const std::string& name) {
    Impl& m = *impl_;
    if (const Blueprint* known = m.engine.library.hasBlueprint(name) ? m.engine.library.blueprint(name) : nullptr)
        return *known;
    const std::string file = templatePath(name).string();
    m.withSession([&] {
        m.templateTree(name, file, "file");
        m.readQueued();
        m.commit();
    });
    return *m.engine.library.blueprint(name);
}

void ContentLoader::checkTemplate(const std::string& name) {
    Impl& m = *impl_;
    const std::string file = templatePath(name).string();
    m.withSession([&] {
        m.templateTree(name, file, "file");
        m.readQueued();
    });
}

// Leaves the slot empty, so an error is handed out once and the next one can be kept.
std::optional<ContentError> ContentLoader::takeDeferredError() { return std::exchange(impl_->deferred, std::nullopt); }

void ContentLoader::install() {
    Impl& m = *impl_;
    // The game may ask for a missing name every frame: the answer is remembered, not looked
    // up on disk again.
    m.engine.library.blueprintResolver = [this, &m](std::string_view name) -> const Blueprint* {
        const std::string n(name);
        // The prefix keeps a template and a clip of the same name apart.
        if (m.unavailable.count("template:" + n)) return nullptr;
        const Blueprint* bp = nullptr;
        if (isPlainName(n) && isFile(templatePath(n)))
            bp = m.quietly([&]() -> const Blueprint* { return &loadTemplate(n); });
        // Covers a missing file, which gives null without an error, and a broken one, whose error
        // goes to quietly. Either stays unavailable for this loader's lifetime, even if the file
        // is put right later.
        if (!bp) m.unavailable.insert("template:" + n);
        return bp;
    };
    m.engine.library.clipResolver = [this, &m](std::string_view name) -> const SoundClip* {
        const std::string n(name);
        if (m.unavailable.count("clip:" + n)) return nullptr;
        const SoundClip* clip = nullptr;
        if (isPlainName(n) && isFile(clipPath(n)))
            clip = m.quietly([&]() -> const SoundClip* {
                const SoundClip* found = nullptr;
                m.withSession([&] { found = m.clipFor(n, clipPath(n).string(), "file"); });
                return found;
            });
        if (!clip) m.unavailable.insert("clip:" + n);
        return clip;
    };
}

std::shared_ptr<ContentLoader> setUpContent(Engine& engine, const Registry& registry, const fs::path& contentDir) {
    auto loader = std::make_shared<ContentLoader>(engine, registry, contentDir);
    loader->install();
    // The resolvers set by install hold plain pointers to the loader; this lambda's share is what
    // keeps it alive on the engine's side. If sceneLoader is replaced, the returned pointer must
    // be kept instead.
    engine.sceneLoader = [loader](Engine&, const std::string& name) { loader->loadScene(name); };
    return loader;
}

void loadScene(Engine& engine, const Registry& registry, const fs::path& contentDir, const std::string& name) {
    ContentLoader loader(engine, registry, contentDir);
    loader.loadScene(name);
    // Reached only when the load did not throw, so a refused scene leaves the active name
    // unchanged.
    engine.world.setActiveSceneName(name);
}

std::vector<ContentError> checkFile(const Registry& registry, const fs::path& file, const fs::path& contentDir) {
    const std::string folder = file.parent_path().filename().string();
    const bool placed = folder == "scenes" || folder == "templates";
    // For content/scenes/a.json this is "content"; for tmp/a.json it is `contentDir`, or "tmp"
    // when none was given.
    const fs::path dir = placed ? file.parent_path().parent_path() : !contentDir.empty() ? contentDir : file.parent_path();
    try {
        if (file.extension() == ".wav") {
            readWav(file, file.stem().string());
            return {};
        }
        // A throwaway engine, so clips read during the check do not reach a real library. Declared
        // before the loader, which refers to it.
        Engine scratch;
        ContentLoader loader(scratch, registry, dir);
        if (folder == "templates") loader.checkTemplate(file.stem().string());
        else loader.checkSceneFile(file);
        return {};
    } catch (const ContentError& e) {
        std::vector<ContentError> all, once;
        collectProblems(e, all);
        // Compares whole messages, file and place included, and keeps the first of each, so the
        // order of the problems is unchanged.
        for (const ContentError& p : all)  // a broken template is said again at every use
            if (std::none_of(once.begin(), once.end(), [&](const ContentError& o) { return o.what() == std::string(p.what()); }))
                once.push_back(p);
        return once;
    }
}

std::vector<fs::path> contentFiles(const fs::path& contentDir) {
    std::vector<fs::path> out;
    for (const char* sub : {"scenes", "templates", "sounds"}) {
        const fs::path d = contentDir / sub;
        std::error_code ec;
        // With an error code, a folder that does not exist yields an empty range instead of
        // throwing, so a content directory may lack any of the three.
        for (const auto& entry : fs::directory_iterator(d, ec)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file(ec) && (ext == ".json" || ext == ".wav")) out.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting makes the list the same on each run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace pf
