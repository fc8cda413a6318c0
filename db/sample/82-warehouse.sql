-- The warehouse: two warehouses and their locations, three departments, families and subfamilies, six suppliers and a
-- hundred articles, a few for direct sale. Two years of purchase orders (ten in the large sample), received in parts,
-- some receipts reversed and some orders cancelled; direct purchases, internal orders served, direct deliveries,
-- regularisations and transfers; and products sold at the front desk every week.

insert into m_magatzems (magregistre, magcodi, magdescripcio) values (1, 'CEN', 'ALMACÉN CENTRAL');
insert into m_magatzems (magregistre, magcodi, magdescripcio) values (2, 'REC', 'RECEPCIÓN');
insert into m_articles_ubicacio (ubiregistre, magregistre, ubicodi, ubidescripcio) values (1, 1, 'A1', 'ESTANTERÍA A, BALDA 1');
insert into m_articles_ubicacio (ubiregistre, magregistre, ubicodi, ubidescripcio) values (2, 1, 'A2', 'ESTANTERÍA A, BALDA 2');
insert into m_articles_ubicacio (ubiregistre, magregistre, ubicodi, ubidescripcio) values (3, 1, 'B1', 'ARMARIO B');
insert into m_articles_ubicacio (ubiregistre, magregistre, ubicodi, ubidescripcio) values (4, 2, 'V1', 'VITRINA DE VENTA');
insert into m_departaments (depregistre, depcodi, depdescripcio) values (1, 'GAB', 'GABINETES');
insert into m_departaments (depregistre, depcodi, depdescripcio) values (2, 'QUI', 'QUIRÓFANO');
insert into m_departaments (depregistre, depcodi, depdescripcio) values (3, 'EST', 'ESTERILIZACIÓN');
insert into m_families (famregistre, famcodi, famdescripcio) values (1, 'FUN', 'MATERIAL FUNGIBLE');
insert into m_families (famregistre, famcodi, famdescripcio) values (2, 'ODO', 'MATERIAL ODONTOLÓGICO');
insert into m_families (famregistre, famcodi, famdescripcio) values (3, 'HIG', 'HIGIENE BUCAL');
insert into m_subfamilies (sfmregistre, famregistre, sfmcodi, sfmdescripcio) values (1, 1, 'GUA', 'GUANTES Y MASCARILLAS');
insert into m_subfamilies (sfmregistre, famregistre, sfmcodi, sfmdescripcio) values (2, 1, 'GAS', 'GASAS Y ALGODONES');
insert into m_subfamilies (sfmregistre, famregistre, sfmcodi, sfmdescripcio) values (3, 2, 'COM', 'COMPOSITES Y ADHESIVOS');
insert into m_subfamilies (sfmregistre, famregistre, sfmcodi, sfmdescripcio) values (4, 2, 'IMP', 'MATERIAL DE IMPRESIÓN');
insert into m_subfamilies (sfmregistre, famregistre, sfmcodi, sfmdescripcio) values (5, 2, 'END', 'ENDODONCIA');
insert into m_subfamilies (sfmregistre, famregistre, sfmcodi, sfmdescripcio) values (6, 3, 'CEP', 'CEPILLOS Y PASTAS');
insert into m_formats (forregistre, idioma, fordescripcio, forsimbol)
select 2, idioma, iif(idioma = 0, 'CAIXA DE 10', 'CAJA DE 10'), 'C10' from codigos_idioma;
insert into m_formats (forregistre, idioma, fordescripcio, forsimbol)
select 3, idioma, iif(idioma = 0, 'CAIXA DE 100', 'CAJA DE 100'), 'C100' from codigos_idioma;
execute block as
declare taken bigint;
begin
    taken = gen_id(c_magatzems, 2);
    taken = gen_id(c_articles_ubicacio, 4);
    taken = gen_id(c_departaments, 3);
    taken = gen_id(c_families, 3);
    taken = gen_id(c_subfamilies, 6);
    taken = gen_id(c_formats, 2);
end;

insert into m_proveidors (pronom, pronif, proadreca, procp, pobregistre, protelefon1, procontacto, proemail)
values ('DENTAL SUMINISTROS', 'B08111222', 'C/ ARAGÓ, 210', '08011', 1, '934441020', 'MARTA COLL', 'pedidos@dentalsum.example');
insert into m_proveidors (pronom, pronif, proadreca, procp, pobregistre, protelefon1, procontacto, proemail)
values ('CLÍNICA MEDIC SL', 'B08333444', 'AV. MERIDIANA, 77', '08026', 1, '932220155', 'JORDI PUIG', 'ventas@clinicamedic.example');
insert into m_proveidors (pronom, pronif, proadreca, procp, pobregistre, protelefon1, procontacto, proemail)
values ('ODONTOMAT', 'A28555666', 'C/ ALCALÁ, 301', '28027', 1, '915550199', 'LUIS ROMERO', 'info@odontomat.example');
insert into m_proveidors (pronom, pronif, proadreca, procp, pobregistre, protelefon1, procontacto, proemail)
values ('HIGIENE ORAL DISTRIBUCIONES', 'B46777888', 'C/ COLÓN, 12', '46004', 1, '963330144', 'ANA SOLER', 'comercial@higieneoral.example');
insert into m_proveidors (pronom, pronif, proadreca, procp, pobregistre, protelefon1, procontacto, proemail)
values ('ENDO SYSTEMS IBÉRICA', 'B08999000', 'PG. DE GRÀCIA, 5', '08007', 1, '934447788', 'PERE VILA', 'endo@endosystems.example');
insert into m_proveidors (pronom, pronif, proadreca, procp, pobregistre, protelefon1, procontacto, proemail)
values ('LABORATORIOS FARMADENT', 'A08121212', 'C/ PROVENÇA, 88', '08029', 1, '934441212', 'CLARA ROS', 'farma@farmadent.example');

-- A hundred articles: each subfamily's kinds in several sizes. One in six of the oral hygiene ones is sold.
execute block as
declare n integer = 0;
declare subfamily integer;
declare kind varchar(40);
declare size_name varchar(20);
declare boxed smallint;
declare price numeric(15, 2);
begin
    for select s.sfmregistre, k.kind, k.boxed, k.price from m_subfamilies s
        join (select 1 sfm, 'GUANTES NITRILO' kind, 1 boxed, 6.5 price from rdb$database union all
              select 1, 'MASCARILLAS QUIRÚRGICAS', 1, 4.2 from rdb$database union all
              select 1, 'BATAS DESECHABLES', 0, 1.8 from rdb$database union all
              select 2, 'GASAS ESTÉRILES', 1, 3.1 from rdb$database union all
              select 2, 'ROLLOS DE ALGODÓN', 1, 2.4 from rdb$database union all
              select 3, 'COMPOSITE', 0, 38 from rdb$database union all
              select 3, 'ADHESIVO UNIVERSAL', 0, 52 from rdb$database union all
              select 3, 'ÁCIDO GRABADOR', 0, 9.5 from rdb$database union all
              select 4, 'ALGINATO', 0, 14 from rdb$database union all
              select 4, 'SILICONA DE ADICIÓN', 0, 46 from rdb$database union all
              select 5, 'LIMAS ROTATORIAS', 0, 28 from rdb$database union all
              select 5, 'PUNTAS DE PAPEL', 1, 7 from rdb$database union all
              select 6, 'CEPILLO DENTAL', 0, 1.9 from rdb$database union all
              select 6, 'PASTA DENTAL', 0, 2.6 from rdb$database union all
              select 6, 'COLUTORIO', 0, 3.4 from rdb$database union all
              select 6, 'SEDA DENTAL', 0, 1.5 from rdb$database) k on k.sfm = s.sfmregistre
        order by s.sfmregistre, k.kind
        into :subfamily, :kind, :boxed, :price
    do
    begin
        for select t from (select 'PEQUEÑO' t, 1 o from rdb$database union all select 'MEDIANO', 2 from rdb$database
                           union all select 'GRANDE', 3 from rdb$database union all
                           select 'EXTRA', 4 from rdb$database union all select 'INFANTIL', 5 from rdb$database
                           union all select 'PROFESIONAL', 6 from rdb$database union all
                           select 'ECONÓMICO', 7 from rdb$database) order by o into :size_name
        do
        begin
            n = n + 1;
            if (n <= 100) then
                insert into m_articles (artregistre, artcodi, artdescripcio, sfmregistre, ubiregistre, magregistre,
                                        ivaregistre, artpvp, arttipodestino, artstockcontrol, artstockminim,
                                        artstockmaxim, forregistre_e, forregistre_s, artformat_operacio,
                                        artformat_coeficient)
                values (:n, 'ART' || lpad(:n, 4, '0'), trim(:kind) || ' ' || trim(:size_name), :subfamily,
                        iif(:subfamily = 6, 4, 1 + mod(:n, 3)), iif(:subfamily = 6, 2, 1), 1,
                        iif(:subfamily = 6, round(:price * 2.5, 2), 0), iif(:subfamily = 6 and mod(:n, 3) = 0, 2, 0),
                        1, 10, 200, iif(:boxed = 1, 2, 1), 1, '*', iif(:boxed = 1, 10, 1));
        end
    end
end;
execute block as
declare taken bigint;
begin
    taken = gen_id(c_articles, 100);
end;

-- The products are sold by the dental speciality.
insert into m_articles_moduls (artregistre, modregistre)
select artregistre, 1 from m_articles where arttipodestino = 2;

-- Each supplier names some of its articles its own way.
insert into m_articles_proveidors (proregistre, artregistre, artprodescripcio, artproreferencia)
select 1 + mod(artregistre, 6), artregistre, artdescripcio, 'REF-' || lpad(artregistre * 7, 5, '0')
from m_articles where artregistre > 0 and mod(artregistre, 4) = 0;

-- Purchase orders, about one a week: each of a few articles of one supplier, authorised, received in one or two
-- parts; one in twelve has its second receipt reversed, one in ten has the rest cancelled. Those of the last month
-- are still pending. Every fifth week a direct purchase instead.
execute block as
declare years integer;
declare moment date;
declare week integer = 0;
declare ordre integer;
declare line integer;
declare article integer;
declare lines integer;
declare units numeric(15, 2);
declare receipt integer;
declare price numeric(15, 4);
begin
    years = iif(sample_size() > 10000, 10, 2);
    moment = dateadd(-years year to current_date);
    while (moment < current_date) do
    begin
        week = week + 1;
        if (mod(week, 5) = 0) then
        begin
            insert into m_comandespro (cprdata, cprdataentrega, proregistre, magregistre, cprsituacio, cprtipus,
                                       cprautoritzacio, cprobservacions)
            values (:moment, :moment, 1 + mod(:week, 6), 1, 6, 1, 1, 'COMPRA EN MOSTRADOR')
            returning cprregistre into :ordre;
            article = 1 + mod(week * 7, 100);
            insert into m_comandespro_l (cprregistre, artregistre, cprlunitats, cprlpreu)
            values (:ordre, :article, 2 + mod(:week, 5), 2 + mod(:article, 40))
            returning cprlregistre, cprlunitats, cprlpreu into :line, :units, :price;
            insert into m_entrades (cprlregistre, entrdata, entrunitats, entrpreu) values (:line, :moment, :units, :price);
        end
        else
        begin
            insert into m_comandespro (cprdata, cprdataentrega, proregistre, magregistre, cprobservacions)
            values (:moment, dateadd(5 day to :moment), 1 + mod(:week, 6), iif(mod(:week, 7) = 0, 2, 1),
                    iif(mod(:week, 9) = 0, 'URGENTE', null))
            returning cprregistre into :ordre;
            lines = 0;
            while (lines < 2 + mod(week, 4)) do
            begin
                lines = lines + 1;
                article = 1 + mod(week * 13 + lines * 29, 100);
                insert into m_comandespro_l (cprregistre, artregistre, cprlunitats, cprlpreu, cprldte)
                values (:ordre, :article, 4 + mod(:week + :lines, 12), 1.5 + mod(:article * 3, 45),
                        iif(mod(:lines, 3) = 0, 5, 0));
            end
            if (moment < dateadd(-30 day to current_date)) then
            begin
                update m_comandespro set cprsituacio = 3, cprautoritzacio = 1, cprautoritzacio_usr = 0,
                                         cprautoritzaciodata = :moment
                where cprregistre = :ordre;
                for select cprlregistre, cprlunitats from m_comandespro_l where cprregistre = :ordre
                    into :line, :units
                do
                begin
                    if (mod(week, 3) = 0) then
                    begin
                        insert into m_entrades (cprlregistre, entrdata, entrunitats, entdocument)
                        values (:line, dateadd(3 day to :moment), floor(:units / 2), 'ALB-' || :week);
                        insert into m_entrades (cprlregistre, entrdata, entrunitats, entdocument)
                        values (:line, dateadd(9 day to :moment), :units - floor(:units / 2), 'ALB-' || :week || 'B')
                        returning entrregistre into :receipt;
                        if (mod(week, 12) = 0) then
                            insert into m_entrades (cprlregistre, entrdata, anulacio, entmotiu_variacions)
                            values (:line, dateadd(10 day to :moment), :receipt, 'Anula entrada');
                    end
                    else
                        insert into m_entrades (cprlregistre, entrdata, entrunitats, entdocument)
                        values (:line, dateadd(4 day to :moment), iif(mod(:week, 11) = 0, floor(:units / 2), :units),
                                'ALB-' || :week);
                end
                if (mod(week, 11) = 0) then
                begin
                    update m_comandespro_l set cprlunitatscancelades = cprlunitatspendents
                    where cprregistre = :ordre and cprlunitatspendents > 0;
                    update m_comandespro set cprsituacio = 7 where cprregistre = :ordre;
                end
            end
        end
        moment = dateadd(7 day to moment);
    end
end;

-- Internal orders of the departments, twice a week, served in full or in part; deliveries every other week.
execute block as
declare years integer;
declare moment date;
declare n integer = 0;
declare ordre integer;
declare line integer;
declare units numeric(15, 2);
declare exit_key integer;
begin
    years = iif(sample_size() > 10000, 10, 2);
    moment = dateadd(-years year to current_date);
    while (moment < current_date) do
    begin
        n = n + 1;
        insert into m_comandesint (cindata, depregistre, magregistre, cintipus, cinsituacio, cinautoritzacio)
        values (:moment, 1 + mod(:n, 3), 1, iif(mod(:n, 4) = 0, 1, 0), iif(mod(:n, 4) = 0, 6, 0),
                iif(mod(:n, 4) = 0, 1, 0))
        returning cinregistre into :ordre;
        insert into m_comandesint_l (cinregistre, artregistre, cinlunitats)
        values (:ordre, 1 + mod(:n * 11, 90), 1 + mod(:n, 4))
        returning cinlregistre, cinlunitats into :line, :units;
        if (moment < dateadd(-7 day to current_date)) then
        begin
            insert into m_sortides (cinlregistre, sordata, sorunitats)
            values (:line, :moment, iif(mod(:n, 6) = 1, 1, :units))
            returning sorregistre into :exit_key;
            if (mod(n, 25) = 0) then
            begin
                insert into m_sortides (cinlregistre, sordata, anulacio, sormotiu_variacions)
                values (:line, dateadd(1 day to :moment), :exit_key, 'Anula salida');
            end
        end
        moment = dateadd(iif(mod(n, 2) = 0, 3, 4) day to moment);
    end
end;

-- What has not come within two months will not come, and the clinic cancels the rest of the order, as it is shown
-- with "Cancelar": only the orders of the last two months are still open, however many years the clinic has worked.
-- The order first, in the situation of a cancelled one, which its lines then leave as it is. Both kinds of order
-- name their columns alike, after their prefix.
execute block as
declare header varchar(20);
declare p varchar(3);
begin
    for select 'm_comandespro', 'cpr' from rdb$database union all select 'm_comandesint', 'cin' from rdb$database
        into :header, :p
    do begin
        execute statement 'update ' || header || ' c set ' || p || 'situacio = iif(exists (select 1 from ' || header
            || '_l l where l.' || p || 'registre = c.' || p || 'registre and l.' || p || 'lunitatsservides <> 0), 7, 8) '
            || 'where c.' || p || 'data < dateadd(-2 month to current_date) and c.' || p || 'situacio in (0, 3, 4, 5) '
            || 'and exists (select 1 from ' || header || '_l l where l.' || p || 'registre = c.' || p || 'registre '
            || 'and l.' || p || 'lunitatspendents > 0)';
        execute statement 'update ' || header || '_l l set ' || p || 'lunitatscancelades = ' || p
            || 'lunitatscancelades + ' || p || 'lunitatspendents, seleccio = 0 where ' || p || 'lunitatspendents > 0 '
            || 'and exists (select 1 from ' || header || ' c where c.' || p || 'registre = l.' || p || 'registre '
            || 'and c.' || p || 'data < dateadd(-2 month to current_date) and c.' || p || 'situacio in (7, 8))';
    end
end;

-- A count each quarter, and a transfer to the front desk's cabinet each month.
execute block as
declare years integer;
declare moment date;
declare n integer = 0;
begin
    years = iif(sample_size() > 10000, 10, 2);
    moment = dateadd(-years year to current_date);
    while (moment < current_date) do
    begin
        n = n + 1;
        insert into m_traspassos (tpmdata, artregistre, magregistre_o, magregistre_d, tpmunitats, tpmconcepte)
        select :moment, artregistre, 1, 2, 2, 'REPOSICIÓN VITRINA' from m_articles
        where arttipodestino = 2 and mod(artregistre + :n, 4) = 0;
        if (mod(n, 3) = 0) then
            insert into m_regularitzacions (regdata, magregistre, artregistre, regunitats, regconcepte)
            values (:moment, 1, 1 + mod(:n * 17, 100), iif(mod(:n, 2) = 0, -1, 2), 'RECUENTO TRIMESTRAL');
        moment = dateadd(1 month to moment);
    end
end;

-- Products sold at the front desk: each week, after the first visit of its Monday, the patient buys one or two of a
-- product and pays for them in cash there and then. The regular patient, 100, buys none.
execute block as
declare years integer;
declare product integer;
declare sale integer;
declare sold date;
declare charge integer;
declare invoice integer;
declare series integer;
begin
    years = iif(sample_size() > 10000, 10, 2);
    for select v.pacregistre, v.prfregistre, v.boxregistre, v.visdata, v.empregistre
        from (select min(w.visregistre) visregistre from visites w
              join s_professionals f on f.prfregistre = w.prfregistre and f.modregistre = 1
              where w.visdata >= dateadd(-:years year to current_date) and w.visdata < current_date - 1
                and extract(weekday from w.visdata) = 1 and w.pacregistre <> 100 and w.citregistre <> 0
              group by w.visdata) m
        join visites v on v.visregistre = m.visregistre
        order by v.visdata
        as cursor v
    do begin
        product = (select first 1 traregistre from tractaments where travenda <> 0 and inactivo = 0
                   order by mod(traregistre + extract(week from :v.visdata), 7), traregistre);
        sale = next value for c_visites;
        insert into visites (visregistre, pacregistre, prfregistre, citregistre, boxregistre, visdata, empregistre)
        values (:sale, :v.pacregistre, :v.prfregistre, 0, :v.boxregistre, :v.visdata, :v.empregistre);
        insert into visites_tractaments (visregistre, pacregistre, prfregistre, trfregistre, data, traregistre, tracodi,
                                         texte, unitats, trvimport_unitari, importe_mutua, hitregistre)
        select :sale, :v.pacregistre, :v.prfregistre, 0, :v.visdata, traregistre, tracodi, tranom,
               1 + mod(extract(week from :v.visdata), 2), trapvp, 0, next value for c_historic_tra
        from tractaments where traregistre = :product;
        execute procedure procesa_visita(sale, '0', 0, 0, (select total from visites where visregistre = :sale), 0, 0,
                                         v.visdata, v.visdata)
            returning_values charge, invoice, series;
    end
end;
