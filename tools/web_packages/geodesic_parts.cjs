// Writes GeographicLib's geodesic routines (the package's geographiclib-geodesic.min.js) without
// the modules that the page does not use: the page takes the WGS84 geodesic's Inverse and Direct,
// never a polygon's area, so PolygonArea and its Accumulator go. A module that stays may name one
// that goes only inside its functions (as Geodesic's Polygon names PolygonArea), never as it
// loads: the build fails if it does.
//
// usage: node geodesic_parts.cjs LIBRARY.min.js OUTPUT.js
'use strict';
const fs = require('fs');
const acorn = require('acorn');
const walk = require('acorn-walk');

const UNUSED = new Set(['PolygonArea', 'Accumulator']);

// The module that a statement of the library's wrapper defines: `geodesic.X={}` declares X, and
// `(function(x, ...){...})(geodesic.X, ...)` fills it in.
function moduleOf(statement) {
  const expression = statement.type === 'ExpressionStatement' ? statement.expression : null;
  const target = expression && expression.type === 'AssignmentExpression' ? expression.left
    : expression && expression.type === 'CallExpression' ? expression.arguments[0] : null;
  return target && target.type === 'MemberExpression' && target.object.name === 'geodesic' ? target.property.name
    : null;
}

// Fails when the module's function uses a parameter bound to a module that goes outside a
// function of its own.
function checkLoadsWithout(statement) {
  const call = statement.expression;
  if (call.type !== 'CallExpression') return;
  const loader = call.callee;
  call.arguments.forEach((argument, at) => {
    if (argument.type !== 'MemberExpression' || !UNUSED.has(argument.property.name)) return;
    const name = loader.params[at].name;
    walk.ancestor(loader.body, {
      Identifier(node, ancestors) {
        const inFunction = ancestors.some((outer) => outer.type.startsWith('Function') || outer.type.startsWith('Arrow'));
        if (node.name === name && !inFunction) {
          throw new Error(`geodesic.${moduleOf(statement)} uses ${argument.property.name} as it loads`);
        }
      },
    });
  });
}

function main(input, output) {
  const library = fs.readFileSync(input, 'utf8');
  const program = acorn.parse(library, { ecmaVersion: 2020 });
  const wrapper = program.body[0].expression.callee.body.body;
  let kept = '';
  let at = 0;
  for (const statement of wrapper) {
    const module = moduleOf(statement);
    if (module !== null && UNUSED.has(module)) {
      kept += library.slice(at, statement.start);
      at = statement.end;
    } else if (module !== null) {
      checkLoadsWithout(statement);
    }
  }
  fs.writeFileSync(output, kept + library.slice(at));
}

if (process.argv.length !== 4) {
  console.error('usage: node geodesic_parts.cjs LIBRARY.min.js OUTPUT.js');
  process.exit(2);
}
try {
  main(process.argv[2], process.argv[3]);
} catch (error) {
  console.error('geodesic_parts.cjs: ' + error.message);
  process.exit(1);
}
