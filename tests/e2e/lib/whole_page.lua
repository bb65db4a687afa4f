-- wrk: every answer must be 200 and exactly one of the two saved states'
-- pages (a torn page, half of one save and half of another, matches
-- neither). The entity tag and the saved time differ from save to save, so
-- they are cut out before the comparison; the page must name the tag its
-- answer carries.
--   wrk ... -s whole_page.lua URL -- STATE_A.html STATE_B.html
local threads = {}

function setup(thread)
    table.insert(threads, thread)
end

local function cut(body, from, to)
    local a = body:find(from, 1, true)
    if not a then return nil end
    local b = body:find(to, a, true)
    if not b then return nil end
    return body:sub(1, a - 1) .. body:sub(b + #to)
end

local function normal(body)
    local b = cut(body, '<meta name="etag"', '>')
    return b and cut(b, '<p class="saved">', '</p>')
end

local function read(path)
    local f = assert(io.open(path, "rb"))
    local s = f:read("*a")
    f:close()
    return s
end

function init(args)
    state_a = normal(read(args[1]))
    state_b = normal(read(args[2]))
    assert(state_a and state_b and state_a ~= state_b, "the two states' pages must differ")
    good, torn, not_ok, untagged = 0, 0, 0, 0
end

function response(status, headers, body)
    if status ~= 200 then
        not_ok = not_ok + 1
        return
    end
    local tag = headers["ETag"] or ""
    if not body:find('<meta name="etag" content="' .. tag:gsub('"', '&quot;') .. '">', 1, true) then
        untagged = untagged + 1
    end
    local n = normal(body)
    if n == state_a or n == state_b then good = good + 1 else torn = torn + 1 end
end

function done(summary, latency, requests)
    local g, t, n, u = 0, 0, 0, 0
    for _, thread in ipairs(threads) do
        g = g + thread:get("good")
        t = t + thread:get("torn")
        n = n + thread:get("not_ok")
        u = u + thread:get("untagged")
    end
    io.write(string.format("whole pages %d, torn %d, not 200 %d, tag not on the page %d\n", g, t, n, u))
end
