// A throw-away loopback server for pages built in a test, so that they load from a real
// address with a query string (the print page reads "auto=1" from it).
import http from 'node:http';

// pageFor(url) returns the HTML for a request, or null for 404.
export async function servePages(pageFor) {
  const server = http.createServer((req, res) => {
    const body = pageFor(new URL(req.url, 'http://127.0.0.1'));
    if (body == null) {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end('404 page not found\n');
      return;
    }
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store' });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    base: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
