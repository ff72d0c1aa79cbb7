-- wrk: connections that open and then only wait, as idle keep-alive clients do: the first
-- request is put off for an hour, longer than any run.
function delay()
  return 3600 * 1000
end

function request()
  return wrk.format("GET", "/healthz")
end
